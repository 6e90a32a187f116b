/*
 * Wraps a text as an engine object, built from a string or a printf-style format, and reads it
 * back as a number or a truth value.
 */
#include "engine/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng {

String* String::create(const std::string& text) {
    return createObject<String>(text);
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The arguments are walked twice, once to measure and once to write. A va_list cannot be
    // reused after vsnprintf, so measuring works on a copy.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    return create(text);
}

int String::intValue() const {
    return std::atoi(text_.c_str());
}
float String::floatValue() const {
    return static_cast<float>(std::atof(text_.c_str()));
}
double String::doubleValue() const {
    return std::atof(text_.c_str());
}

// The match is exact, so "False" and "00" count as true.
bool String::boolValue() const {
    if (text_.empty()) return false;
    return !(text_ == "0" || text_ == "false" || text_ == "no");
}

}  // namespace eng
