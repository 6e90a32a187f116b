#pragma once
// Base64 and zlib for building test inputs the way the editors write them.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

inline std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

inline std::vector<unsigned char> zlibCompress(const std::vector<unsigned char>& raw) {
    uLongf size = compressBound(raw.size());
    std::vector<unsigned char> out(size);
    compress(out.data(), &size, raw.data(), raw.size());
    out.resize(size);
    return out;
}
