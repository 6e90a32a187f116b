#pragma once
// Reading and writing game messages by their layouts. The reader is a pure
// function of the bytes: it checks every length and terminator against the
// message's size and gives a reason instead of a message when they do not
// hold. The writer keeps the low bits of numbers, as the format wants, and
// refuses texts that do not fit their length fields and messages longer than
// a carrier takes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "network/protocol/MessageLayout.h"

namespace protocol {

struct FieldValue {
    int32_t number = 0;
    std::string_view text;

    static FieldValue of(int32_t value) { return FieldValue{value, {}}; }
    static FieldValue of(std::string_view value) { return FieldValue{0, value}; }
};

// Texts point into the bytes that were read.
struct DecodedMessage {
    uint8_t kind = 0;
    // Fields present: all of the layout's, less absent optional ones.
    uint8_t count = 0;
    std::array<FieldValue, kMaxFields> fields{};

    int32_t number(size_t index) const { return index < count ? fields[index].number : 0; }
    std::string_view text(size_t index) const {
        return index < count ? fields[index].text : std::string_view();
    }
    bool has(size_t index) const { return index < count; }
};

enum class DecodeStatus {
    Ok,
    Empty,
    // A field or a text reaches past the end.
    Truncated,
    // Bytes are left over after the last field.
    OverLong,
    // A zero-terminated text has no zero.
    Unterminated,
    TooLong,
    // The kind has no layout (unlisted or ignored).
    UnknownKind,
};

const char* describe(DecodeStatus status);

// Reads bytes (kind first) by the layout.
DecodeStatus decodeMessage(const MessageLayout& layout, std::span<const uint8_t> bytes, DecodedMessage& out);
// Reads bytes by the layout the message table gives their kind.
DecodeStatus decodeMessage(std::span<const uint8_t> bytes, DecodedMessage& out);

// Writes [kind][fields] into out (replacing it). values may stop early only
// where the remaining fields are optional. False, and out empty, when a value
// does not fit.
bool encodeMessage(const MessageLayout& layout, uint8_t kind, std::span<const FieldValue> values,
                   std::vector<uint8_t>& out);

}  // namespace protocol
