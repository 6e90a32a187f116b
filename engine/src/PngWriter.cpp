#include "PngWriter.h"

#include <SDL.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace eng {
namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// One chunk: length, type, data and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data, size_t size) {
    putBigEndian(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

// The image's rows, each filtered with type 1 (each byte less the one four
// to its left), deflated into `packed`.
bool deflateRows(const SDL_Surface* rgba, size_t rowBytes, size_t h, std::vector<uint8_t>& packed) {
    z_stream zs{};
    if (deflateInit(&zs, Z_BEST_SPEED) != Z_OK) return false;
    std::vector<uint8_t> row(rowBytes + 1);
    uint8_t chunk[64 * 1024];
    bool ok = true;
    for (size_t y = 0; ok && y <= h; ++y) {
        const bool last = y == h;
        if (!last) {
            const auto* from = static_cast<const uint8_t*>(rgba->pixels) + y * static_cast<size_t>(rgba->pitch);
            row[0] = 1;
            for (size_t i = 0; i < rowBytes; ++i)
                row[1 + i] = static_cast<uint8_t>(from[i] - (i >= 4 ? from[i - 4] : 0));
            zs.next_in = row.data();
            zs.avail_in = static_cast<uInt>(row.size());
        }
        int status = Z_OK;
        do {
            zs.next_out = chunk;
            zs.avail_out = sizeof chunk;
            status = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR) ok = false;
            packed.insert(packed.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        } while (ok && (zs.avail_out == 0 || (last && status != Z_STREAM_END)));
    }
    deflateEnd(&zs);
    return ok;
}

}  // namespace

bool PngWriter::write(const SDL_Surface* rgba, const std::string& path) {
    if (!rgba || !rgba->format || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || rgba->w <= 0 ||
        rgba->h <= 0 || SDL_MUSTLOCK(rgba))
        return false;
    const size_t w = static_cast<size_t>(rgba->w), h = static_cast<size_t>(rgba->h);
    const size_t rowBytes = w * 4;
    // Filtered and packed a row at a time: a frame is written while a match
    // runs, and whole-image buffers would add to its peak memory.
    std::vector<uint8_t> packed;
    if (!deflateRows(rgba, rowBytes, h, packed)) return false;

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(w));
    putBigEndian(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered rows, not interlaced
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", packed.data(), packed.size());
    putChunk(file, "IEND", nullptr, 0);

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) std::remove(path.c_str());
    return written && closed;
}

}  // namespace eng
