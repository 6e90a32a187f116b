/*
 * Checks untrusted bytes as UTF-8 while copying them within two limits, and separately fills "%s"
 * places in a pattern. The two functions are independent: format neither checks nor shortens its
 * arguments, so its result needs bounded if those limits matter.
 */
#include "shell/FeedText.h"

namespace feedtext {

namespace {

// The length of the valid UTF-8 sequence at text[at], or 0.
size_t sequenceLength(std::string_view text, size_t at) {
    // Bytes are read unsigned, because a plain char may be negative and would fail the range tests
    // below.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned value = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Rejects values written in more bytes than they need, surrogates and values past the Unicode
    // range. E2 82 AC gives 2, then 0x82, then 0x20AC, which is above 0x800 and passes.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string bounded(std::string_view text, size_t maxCodePoints, size_t maxBytes) {
    std::string out;
    size_t points = 0;
    for (size_t at = 0; at < text.size() && points < maxCodePoints;) {
        const size_t length = sequenceLength(text, at);
        const std::string_view piece = length ? text.substr(at, length) : std::string_view("?");
        // The size is tested before appending, so a sequence that doesn't fit is left out whole.
        if (out.size() + piece.size() > maxBytes) break;
        out.append(piece);
        // A bad byte advances by one only, so a valid character right behind it is still found.
        // Each '?' counts as one code point.
        at += length ? length : 1;
        ++points;
    }
    return out;
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (size_t at = 0; at < pattern.size(); ++at) {
        // Only "%s" is special; any other '%' is copied, also one at the very end. Surplus
        // arguments are dropped.
        if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] == 's') {
            if (next != args.end()) out.append(*next++);
            ++at;
        } else {
            out.push_back(pattern[at]);
        }
    }
    return out;
}

}  // namespace feedtext
