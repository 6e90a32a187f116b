#pragma once
// A message's layout as data: the fields after the kind byte, in order.
// Numbers are little-endian; texts are raw bytes, counted by a length byte or
// field in front of them, by a length field further up (Length8 then
// Counted), by a terminating zero, or running to the end of the message.
// Optional fields are present only when the message still has bytes for
// them; once one is absent, all later ones are.
#include <cstddef>
#include <cstdint>

namespace protocol {

enum class FieldType : uint8_t {
    U8,
    S8,
    U16,
    S16,
    // u8 length, then that many bytes.
    Text8,
    // u16 length, then that many bytes.
    Text16,
    // Everything up to the end of the message; only as the last field.
    TextRest,
    // Bytes up to a zero byte, which is consumed and not part of the text.
    TextZ,
    // A u8 length given ahead of its text.
    Length8,
    // The text of the earliest Length8 not yet used.
    Counted,
};

struct Field {
    FieldType type;
    const char* name;
    bool optional = false;
};

struct MessageLayout {
    const char* name;
    const Field* fields;
    uint8_t fieldCount;
    // Bytes past the last field are ignored instead of making the message malformed.
    bool trailingIgnored = false;
};

// The most fields a layout has.
inline constexpr size_t kMaxFields = 20;
// No message may be longer than the smallest payload a carrier's frame takes.
inline constexpr size_t kMaxMessageLength = 1022;

}  // namespace protocol
