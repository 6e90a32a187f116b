// Image files whose headers claim more pixels than a texture may hold are
// refused from the header alone, before any decoding allocates for them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Image.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds tiny PNG, JPEG and GIF files in memory whose headers claim a chosen size, and checks that
// Image judges them by that claim. The PNG builder writes its parts through chunk, which frames
// them with a length and a checksum; the other two are plain byte lists. One test feeds oversized
// claims to readHeaderSize and initWithImageData and bounds the time and memory spent. The other
// shows that a truthful small PNG loads while a cut or unsupported file does not.
void putBig(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    putBig(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here. An offset
    // is kept because the inserts may move the vector's storage.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A well-formed PNG whose header claims width x height, with the pixel rows
// of a small image behind it (checksums right, so only the size is wrong).
Bytes png(uint32_t width, uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    // Sizes go out with the high byte first: 60000 becomes 00 00 EA 60.
    putBig(header, width);
    putBig(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", header);
    Bytes rows;
    // Two rows of a leading filter byte and 2 * 4 channel bytes make 18 bytes. That is exactly
    // what a 2 x 2 claim needs, so png(2, 2) is a truthful file.
    for (int y = 0; y < 2; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 2 * 4; ++x) rows.push_back(0x80);
    }
    Bytes packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    // packedSize goes in as the room available and comes back as the bytes written, so packed is
    // cut to it before it is framed.
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// A JPEG cut after its frame header: enough to claim a size.
Bytes jpeg(uint16_t width, uint16_t height) {
    // The frame header names the height before the width, high byte first. Its length of 11 counts
    // its own two bytes and the nine that follow.
    return {0xFF,
            0xD8,
            0xFF,
            0xE0,
            0,
            4,
            0,
            0,
            0xFF,
            0xC0,
            0,
            11,
            8,
            static_cast<unsigned char>(height >> 8),
            static_cast<unsigned char>(height),
            static_cast<unsigned char>(width >> 8),
            static_cast<unsigned char>(width),
            1,
            1,
            0x11,
            0,
            0xFF,
            0xD9};
}

// A GIF whose screen and first frame claim their own sizes (after one
// extension block, as a graphics control block stands before a frame).
Bytes gif(uint16_t width, uint16_t height, uint16_t frameWidth, uint16_t frameHeight) {
    const auto lo = [](uint16_t v) { return static_cast<unsigned char>(v); };
    const auto hi = [](uint16_t v) { return static_cast<unsigned char>(v >> 8); };
    // GIF sizes are stored low byte first, so 60000 becomes 60 EA. The frame's own size comes
    // after the extension block, which a reader has to step over to find it.
    return {'G',
            'I',
            'F',
            '8',
            '9',
            'a',
            lo(width),
            hi(width),
            lo(height),
            hi(height),
            0,
            0,
            0,
            0x21,
            0xF9,
            4,
            0,
            0,
            0,
            0,
            0,
            0x2C,
            0,
            0,
            0,
            0,
            lo(frameWidth),
            hi(frameWidth),
            lo(frameHeight),
            hi(frameHeight),
            0,
            2,
            2,
            0x44,
            1,
            0,
            ';'};
}

long residentKilobytes() {
    rusage usage{};
    // ru_maxrss is the peak and never falls, so memory that was allocated and freed again during a
    // decode still counts.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ImageLimit, HeadersClaimingMoreThanATextureHoldsAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        Bytes data;
        int width;
        int height;
    };
    const Case refused[] = {
        {"a PNG claiming 60000 x 60000", png(60000, 60000), 60000, 60000},
        {"a PNG one pixel wider than the limit", png(eng::Image::kMaxSide + 1, 2), eng::Image::kMaxSide + 1,
         2},
        {"a PNG claiming 2^31 rows", png(2, 0x80000000u), -1, -1},
        {"a JPEG claiming 65535 x 65535", jpeg(65535, 65535), 65535, 65535},
        {"a GIF claiming 60000 x 2", gif(60000, 2, 2, 2), 60000, 2},
        {"a GIF of a small screen whose frame claims 512 x 17410", gif(2, 2, 512, 17410), 512, 17410},
    };
    // Measured after the cases are built, so their own bytes don't count. Decoding 60000 x 60000
    // at 4 bytes a pixel would take 14.4 GB, far beyond the 64 MiB allowed below.
    const long before = residentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : refused) {
        int width = 0;
        int height = 0;
        // A width of -1 marks a size that can't be reported: 2^31 rows don't fit in an int, so
        // reading the header itself has to fail.
        if (c.width >= 0) {
            ASSERT_TRUE(eng::Image::readHeaderSize(c.data, width, height)) << c.what;
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        } else {
            EXPECT_FALSE(eng::Image::readHeaderSize(c.data, width, height)) << c.what;
        }
        eng::Image image;
        EXPECT_FALSE(image.initWithImageData(c.data, c.what)) << c.what;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    EXPECT_LT(residentKilobytes() - before, 64 * 1024) << "decoding allocated for a claimed size";
}

TEST(ImageLimit, ImagesWithinTheLimitStillLoadAndUnknownOrCutHeadersDoNot) {
    eng::Image small;
    ASSERT_TRUE(small.initWithImageData(png(2, 2), "small"));
    EXPECT_EQ(small.getWidth(), 2);
    EXPECT_EQ(small.getHeight(), 2);

    const Bytes full = png(2, 2);
    // Twenty bytes hold the 8-byte signature, the chunk's length and type, and the width; the
    // height is cut off.
    const Bytes cut(full.begin(), full.begin() + 20);
    const Bytes unknown = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    for (const Bytes& data : {cut, unknown}) {
        eng::Image image;
        EXPECT_FALSE(image.initWithImageData(data, "odd"));
    }
}

}  // namespace
