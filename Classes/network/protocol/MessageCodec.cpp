/*
 * Converts between raw message bytes and lists of field values, both steered by a MessageLayout
 * that gives the fields in order. Byte 0 is the kind and the fields follow without padding, with
 * 16-bit numbers low byte first. fixedWidth splits the field types into numbers and texts, and
 * decoding and encoding both branch on that. Decoded texts are views into the input, so the input
 * bytes must outlive the DecodedMessage.
 */
#include "network/protocol/MessageCodec.h"

#include <cstring>

#include "network/protocol/MessageTable.h"

namespace protocol {

namespace {

// 0 does not mean an empty field: it marks the text types, whose length has to be found in the
// message itself.
size_t fixedWidth(FieldType type) {
    switch (type) {
        case FieldType::U8:
        case FieldType::S8:
        case FieldType::Length8:
            return 1;
        case FieldType::U16:
        case FieldType::S16:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

const char* describe(DecodeStatus status) {
    switch (status) {
        case DecodeStatus::Ok:
            return "ok";
        case DecodeStatus::Empty:
            return "empty";
        case DecodeStatus::Truncated:
            return "truncated";
        case DecodeStatus::OverLong:
            return "over-long";
        case DecodeStatus::Unterminated:
            return "text without its terminator";
        case DecodeStatus::TooLong:
            return "longer than a carrier takes";
        case DecodeStatus::UnknownKind:
            return "unknown kind";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Walks the layout with at as the read position. at never passes size, so size - at cannot wrap
// and is the number of bytes left. On failure out keeps the fields read so far, and count covers
// only the complete ones. The kind byte is stored but not compared with the layout.
DecodeStatus decodeMessage(const MessageLayout& layout, std::span<const uint8_t> bytes, DecodedMessage& out) {
    out = DecodedMessage{};
    if (bytes.empty()) return DecodeStatus::Empty;
    if (bytes.size() > kMaxMessageLength) return DecodeStatus::TooLong;
    out.kind = bytes[0];
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    size_t at = 1;
    // Lengths wait here between a Length8 field and the Counted text that uses them, first in,
    // first out: after the kind, the bytes 3, 2, "abcde" under Length8, Length8, Counted, Counted
    // give "abc" and "de".
    std::array<size_t, kMaxFields> lengths{};
    size_t lengthsGiven = 0, lengthsUsed = 0;
    for (uint8_t i = 0; i < layout.fieldCount; ++i) {
        const Field& field = layout.fields[i];
        // A message may end only at the border before an optional field, and nothing after that
        // field is read either. A field that has begun must be complete.
        if (field.optional && at == size) break;
        FieldValue& value = out.fields[i];
        const size_t width = fixedWidth(field.type);
        if (width > 0) {
            if (size - at < width) return DecodeStatus::Truncated;
            switch (field.type) {
                case FieldType::U8:
                case FieldType::Length8:
                    value.number = data[at];
                    break;
                case FieldType::S8:
                    // The signed cast turns byte 0xFE into -2, where U8 would give 254.
                    value.number = static_cast<int8_t>(data[at]);
                    break;
                case FieldType::U16:
                    value.number = data[at] | (data[at + 1] << 8);
                    break;
                default:
                    value.number = static_cast<int16_t>(data[at] | (data[at + 1] << 8));
                    break;
            }
            if (field.type == FieldType::Length8) lengths[lengthsGiven++] = data[at];
            at += width;
        } else {
            size_t length = 0;
            switch (field.type) {
                case FieldType::Text8:
                    if (size - at < 1) return DecodeStatus::Truncated;
                    length = data[at];
                    at += 1;
                    break;
                case FieldType::Text16:
                    if (size - at < 2) return DecodeStatus::Truncated;
                    length = data[at] | (data[at + 1] << 8);
                    at += 2;
                    break;
                case FieldType::TextRest:
                    length = size - at;
                    break;
                case FieldType::TextZ: {
                    // The search is bounded by the bytes left, so a missing terminator is reported
                    // instead of being looked for past the end.
                    const void* zero = std::memchr(data + at, 0, size - at);
                    if (!zero) return DecodeStatus::Unterminated;
                    length = static_cast<const uint8_t*>(zero) - (data + at);
                    break;
                }
                case FieldType::Counted:
                    // A Counted text with no unused length before it cannot be sized.
                    if (lengthsUsed >= lengthsGiven) return DecodeStatus::Truncated;
                    length = lengths[lengthsUsed++];
                    break;
                default:
                    break;
            }
            // Checks the length the message claims against what is really there, before the view
            // is made.
            if (size - at < length) return DecodeStatus::Truncated;
            value.number = static_cast<int32_t>(length);
            value.text = std::string_view(reinterpret_cast<const char*>(data + at), length);
            at += length;
            // Steps over the terminator, which is not part of the text; memchr found it inside the
            // input, so at still does not pass size.
            if (field.type == FieldType::TextZ) at += 1;
        }
        out.count = i + 1;
    }
    // Bytes left after the last field are an error unless the layout allows them.
    if (at != size && !layout.trailingIgnored) return DecodeStatus::OverLong;
    return DecodeStatus::Ok;
}

// Looks the layout up by the first byte. For a kind without a layout, out still carries the kind,
// so the caller can name it.
DecodeStatus decodeMessage(std::span<const uint8_t> bytes, DecodedMessage& out) {
    out = DecodedMessage{};
    if (bytes.empty()) return DecodeStatus::Empty;
    const KindInfo* info = kindInfo(bytes[0]);
    if (!info || !info->layout) {
        out.kind = bytes[0];
        return DecodeStatus::UnknownKind;
    }
    return decodeMessage(*info->layout, bytes, out);
}

// Writes the kind and then the values in layout order. Any failure returns false with out empty,
// so a half-written message does not get out. Values may stop early only where the next field is
// optional; surplus values are refused.
bool encodeMessage(const MessageLayout& layout, uint8_t kind, std::span<const FieldValue> values,
                   std::vector<uint8_t>& out) {
    out.clear();
    out.push_back(kind);
    if (values.size() > layout.fieldCount) {
        out.clear();
        return false;
    }
    for (uint8_t i = 0; i < layout.fieldCount; ++i) {
        const Field& field = layout.fields[i];
        if (i >= values.size()) {
            if (field.optional) break;
            out.clear();
            return false;
        }
        const FieldValue& value = values[i];
        const uint32_t bits = static_cast<uint32_t>(value.number);
        bool fits = true;
        switch (field.type) {
            case FieldType::U8:
            case FieldType::S8:
                out.push_back(static_cast<uint8_t>(bits));
                break;
            case FieldType::Length8:
                // Range-checked because a cut length would no longer match its text. The Counted
                // text is not compared with it: the caller has to supply the matching number.
                fits = value.number >= 0 && value.number <= 0xff;
                out.push_back(static_cast<uint8_t>(bits));
                break;
            case FieldType::U16:
            // Both types write the low 16 bits, so -2 leaves as 0xFE, 0xFF and decodes as -2 under
            // S16.
            case FieldType::S16:
                out.push_back(static_cast<uint8_t>(bits));
                out.push_back(static_cast<uint8_t>(bits >> 8));
                break;
            case FieldType::Text8:
                fits = value.text.size() <= 0xff;
                out.push_back(static_cast<uint8_t>(value.text.size()));
                break;
            case FieldType::Text16:
                fits = value.text.size() <= 0xffff;
                out.push_back(static_cast<uint8_t>(value.text.size()));
                out.push_back(static_cast<uint8_t>(value.text.size() >> 8));
                break;
            case FieldType::TextZ:
                // A zero inside the text would end it early for the decoder.
                fits = value.text.find('\0') == std::string_view::npos;
                break;
            default:
                break;
        }
        // The prefix, where the type has one, is already written; the text bytes themselves are
        // added here for every text type.
        if (fits && fixedWidth(field.type) == 0) {
            out.insert(out.end(), value.text.begin(), value.text.end());
            if (field.type == FieldType::TextZ) out.push_back(0);
        }
        // Tested after each field against the limit decodeMessage applies, so what is built here
        // is not turned away there as too long.
        if (!fits || out.size() > kMaxMessageLength) {
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace protocol
