// Decoding of TMX tile data.
#include "TMXDataDecoder.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <limits>

namespace eng {
namespace {

// Maps each byte to its 6-bit value, for example '+' to 62, and every byte outside the alphabet to
// -1. It is built at compile time.
constexpr std::array<int8_t, 256> makeBase64Table() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kBase64 = makeBase64Table();

}  // namespace

// Whitespace is skipped anywhere, and the final padding may be left out. "QUI=" gives the bytes
// 0x41 0x42, with two zero bits left over. A lone character in the last group leaves 6 bits and is
// rejected. After a false return, out may hold the bytes decoded so far.
bool TMXDataDecoder::decodeBase64(std::string_view text, std::vector<unsigned char>& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isspace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || kBase64[c] < 0) return false;  // data after padding or a foreign character
        // Used bits are not cleared but drift out at the top of the 32-bit buffer; only the lowest
        // `bits` of them still count.
        buffer = (buffer << 6) | static_cast<uint32_t>(kBase64[c]);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    // Leftover bits must be padding zeros of a whole final group.
    return padding <= 2 && bits < 6 && (buffer & ((1u << bits) - 1)) == 0;
}

// Unpacks in chunks of 16384 bytes and gives up as soon as the output would pass maxBytes, so a
// small input cannot fill the memory. Only a stream read to its proper end gives true.
bool TMXDataDecoder::inflate(const std::vector<unsigned char>& in, size_t maxBytes,
                             std::vector<unsigned char>& out) {
    out.clear();
    // avail_in is a uInt, so a longer input would be cut by the cast below.
    if (in.empty() || in.size() > std::numeric_limits<uInt>::max()) return false;
    z_stream stream{};
    // 15 + 32: zlib or gzip header, detected automatically.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    std::array<unsigned char, 16384> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const size_t produced = chunk.size() - stream.avail_out;
        if (out.size() + produced > maxBytes) {
            status = Z_DATA_ERROR;
            break;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<long>(produced));
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR;  // truncated stream
            break;
        }
    }
    // The loop leaves by break rather than return, so that zlib's state is freed on each path
    // after a successful inflateInit2.
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

// Reads unsigned decimal numbers with commas between them and whitespace around them: "1, 2,3,"
// with expectedCount 3 gives 1, 2, 3. A sign or an empty place, as in "1,,2", is an error.
bool TMXDataDecoder::parseCsv(std::string_view text, size_t expectedCount, std::vector<uint32_t>& gids,
                              std::string& error) {
    gids.clear();
    gids.reserve(expectedCount);
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    skipSpace();
    while (i < n) {
        uint64_t value = 0;
        size_t digits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + static_cast<uint64_t>(text[i] - '0');
            // Tested after each digit: a value that passes is below 2^32, so the next
            // multiplication by 10 cannot overflow 64 bits.
            if (value > std::numeric_limits<uint32_t>::max()) {
                error = "tile value out of range";
                return false;
            }
            ++i;
            ++digits;
        }
        if (digits == 0) {
            error = "bad character in csv data";
            return false;
        }
        // Tested before the push, so too long data stops here and gids does not outgrow the
        // reserved space.
        if (gids.size() == expectedCount) {
            error = "more tiles than the layer size";
            return false;
        }
        gids.push_back(static_cast<uint32_t>(value));
        skipSpace();
        if (i < n) {
            if (text[i] != ',') {
                error = "bad character in csv data";
                return false;
            }
            ++i;
            skipSpace();
            if (i == n) break;  // a trailing comma is harmless
        }
    }
    if (gids.size() != expectedCount) {
        error = "csv data has " + std::to_string(gids.size()) + " tiles, expected " +
                std::to_string(expectedCount);
        return false;
    }
    return true;
}

// Picks the reader by encoding. Base64 data is then unpacked if a compression is named, and must
// come to exactly 4 bytes for each GID; an empty compression means the decoded bytes are the tiles
// themselves.
bool TMXDataDecoder::decode(std::string_view text, const std::string& encoding,
                            const std::string& compression, size_t expectedCount, std::vector<uint32_t>& gids,
                            std::string& error) {
    gids.clear();
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "compressed csv data";
            return false;
        }
        return parseCsv(text, expectedCount, gids, error);
    }
    if (encoding != "base64") {
        error = "unknown encoding \"" + encoding + "\"";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!decodeBase64(text, bytes)) {
        error = "bad base64 data";
        return false;
    }
    const size_t expectedBytes = expectedCount * 4;
    if (compression == "zlib" || compression == "gzip") {
        std::vector<unsigned char> raw;
        // One byte more than needed, so that too long data is seen as wrong rather than cut.
        if (!inflate(bytes, expectedBytes + 1, raw)) {
            error = "bad " + compression + " data";
            return false;
        }
        bytes.swap(raw);
    } else if (!compression.empty()) {
        error = "unknown compression \"" + compression + "\"";
        return false;
    }
    if (bytes.size() != expectedBytes) {
        error = "tile data has " + std::to_string(bytes.size()) + " bytes, expected " +
                std::to_string(expectedBytes);
        return false;
    }
    gids.resize(expectedCount);
    for (size_t t = 0; t < expectedCount; ++t) {
        const unsigned char* p = &bytes[t * 4];
        // The bytes are little-endian and joined by hand, so the host's byte order does not
        // matter: 01 02 00 00 gives 513. The casts come before the shifts, so that a high top byte
        // is not shifted into the sign of an int.
        gids[t] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                  static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    return true;
}

}  // namespace eng
