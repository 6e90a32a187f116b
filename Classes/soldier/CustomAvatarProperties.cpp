/*
 * Converts an avatar between an array of number texts, comma-separated profile text and a byte
 * block for messages. Both parsers split their input into texts and end in create, while the
 * readers go through leadingNumber, so odd text becomes a number instead of an error. Range checks
 * happen in boundedValue alone; the conversions carry out-of-range numbers along unchanged, apart
 * from the cut to 8 bits in the setup block.
 */
#include "soldier/CustomAvatarProperties.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/String.h"

namespace {

// Range of each position, in the order of the value.
constexpr int kRanges[CustomAvatarProperties::kElementCount] = {
    0,   // skin index
    3,   // head
    7,   // skin colour
    22,  // eye
    14,  // brow
    17,  // face-hair colour
    22,  // mouth
    40,  // hair
    8,   // back hair
    9,   // burn
    17,  // hair colour
    8,   // beard
    6,   // moustache
    7,   // eyewear
    22,  // hat
    2,   // body type
    15,  // shirt
    15,  // legs
    5,   // foot
    5,   // hand
    7,   // vest
};

// Reads "12ab" as 12, "-5" as -5, and "abc" or a lone "-" as 0.
int leadingNumber(const std::string& text) {
    // Leading digits only (an optional sign, as the messages carry signed bytes).
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        // Further digits are skipped once the value reaches 1000000, so it stays at or below
        // 9999999 and fits an int however long the text is.
        if (value < 1000000) value = value * 10 + (text[i] - '0');
    }
    if (!any) return 0;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int CustomAvatarProperties::rangeOf(int position) {
    return position >= 0 && position < kElementCount ? kRanges[position] : 0;
}

eng::Array* CustomAvatarProperties::create(const std::vector<std::string>& texts) {
    eng::Array* value = eng::Array::createWithCapacity(texts.size());
    for (const std::string& text : texts) value->addObject(eng::String::create(text));
    return value;
}

eng::Array* CustomAvatarProperties::createFromValues(const std::vector<int>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (int v : values) texts.push_back(std::to_string(v));
    return create(texts);
}

int CustomAvatarProperties::intAtArrayIndex(const eng::Array* value, int position) {
    // A negative position must be stopped here, as the cast to size_t would turn it into a huge
    // index.
    if (!value || position < 0) return 0;
    const auto* text = value->objectAt<eng::String>(static_cast<size_t>(position));
    return text ? leadingNumber(text->getString()) : 0;
}

// With range 3 for the head, "2" gives 2 but "3" gives 0. The skin index has range 0 and so reads
// as 0 here; use intAtArrayIndex for it.
int CustomAvatarProperties::boundedValue(const eng::Array* value, int position) {
    const int v = intAtArrayIndex(value, position);
    return v >= 0 && v < rangeOf(position) ? v : 0;
}

std::vector<std::string> CustomAvatarProperties::texts(const eng::Array* value) {
    std::vector<std::string> out;
    if (!value) return out;
    out.reserve(value->count());
    for (eng::Ref* element : *value) {
        const auto* text = dynamic_cast<const eng::String*>(element);
        // A non-string element still takes its place, so later elements keep their positions.
        out.push_back(text ? text->getString() : std::string());
    }
    return out;
}

std::string CustomAvatarProperties::toProfileText(const eng::Array* value) {
    std::string joined;
    // Testing joined.empty() instead would lose the comma after a leading empty text: "" and "3"
    // must give ",3".
    bool first = true;
    for (const std::string& text : texts(value)) {
        if (!first) joined += ',';
        joined += text;
        first = false;
    }
    return joined;
}

eng::Array* CustomAvatarProperties::fromProfileText(const std::string& text) {
    std::vector<std::string> parts;
    // Without this test the loop would return one empty part for empty text. Elsewhere empty parts
    // are kept: "5,,2" gives three elements.
    if (!text.empty()) {
        size_t start = 0;
        while (true) {
            const size_t comma = text.find(',', start);
            parts.push_back(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return create(parts);
}

std::vector<uint8_t> CustomAvatarProperties::toSetupBytes(const eng::Array* value) {
    // The count has to fit its single byte, so elements past 255 are dropped. A null value gives
    // one zero byte.
    const size_t count = value ? std::min<size_t>(value->count(), 255) : 0;
    std::vector<uint8_t> bytes;
    bytes.reserve(count + 1);
    bytes.push_back(static_cast<uint8_t>(count));
    // The cut keeps the low 8 bits: -1 is sent as 0xff and comes back as -1, but 200 comes back as
    // -56.
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(intAtArrayIndex(value, static_cast<int>(i)) & 0xff));
    return bytes;
}

eng::Array* CustomAvatarProperties::fromSetupBytes(const uint8_t* data, size_t size) {
    // The order matters: data[0] may be read only once the pointer and a size of at least 1 are
    // known. Bytes beyond the count are ignored.
    if (!data || size < 1 || size < 1u + data[0]) {
        eng::logMessage(eng::LogLevel::Warn, "avatar", "setup block of %zu bytes is too short", size);
        return nullptr;
    }
    std::vector<std::string> parts;
    for (size_t i = 0; i < data[0]; ++i) {
        // The longest text is "-128", which fits with its terminator.
        char text[8];
        std::snprintf(text, sizeof text, "%hd", static_cast<short>(static_cast<int8_t>(data[1 + i])));
        parts.push_back(text);
    }
    return create(parts);
}
