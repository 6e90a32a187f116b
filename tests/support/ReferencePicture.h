#pragma once
// Compares an off-screen frame with a stored reference picture under
// tests/fixtures/pictures/. A pixel differs when one of its colour channels
// is off by more than the channel tolerance; the frame matches while the
// share of differing pixels stays under the allowed share. On a mismatch the
// frame and a diff picture (differing pixels red over a faded copy of the
// reference) are written to the test program's data folder in the build tree.
//
// KV2_UPDATE_PICTURES=1 rewrites the references from the frames drawn (and
// fails the check, so that an update is never mistaken for a passing run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace picture {

struct Tolerance {
    int channel = 24;
    double share = 0.005;
};

inline std::string referencePath(const std::string& name) {
    return std::string(KV2_TEST_FIXTURES) + "/pictures/" + name + ".png";
}

inline std::string outputPath(const std::string& name) {
    std::filesystem::create_directories(KV2_TEST_DATA_DIR);
    return std::string(KV2_TEST_DATA_DIR) + "/" + name + ".png";
}

inline bool updating() {
    const char* value = std::getenv("KV2_UPDATE_PICTURES");
    return value && std::string(value) == "1";
}

// The frame at half its size, each pixel the mean of a 2 x 2 block: a 960 x 640
// frame kept as a 480 x 320 reference, rounding of single pixels averaged out.
inline eng::Image halved(const eng::Image& frame) {
    eng::Image half;
    half.initWithSize(frame.getWidth() / 2, frame.getHeight() / 2);
    for (int y = 0; y < half.getHeight(); ++y)
        for (int x = 0; x < half.getWidth(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const eng::Color4B p = frame.getPixel(2 * x + dx, 2 * y + dy);
                    r += p.r, g += p.g, b += p.b, a += p.a;
                }
            half.setPixel(x, y,
                          eng::Color4B{static_cast<uint8_t>((r + 2) / 4), static_cast<uint8_t>((g + 2) / 4),
                                       static_cast<uint8_t>((b + 2) / 4), static_cast<uint8_t>((a + 2) / 4)});
        }
    return half;
}

inline bool load(const std::string& path, eng::Image& into) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    return into.initWithImageData(bytes, path);
}

// Checks the frame against the reference of that name (see the top of the file).
inline void expectMatchesReference(const eng::Image& frame, const std::string& name,
                                   const Tolerance& tolerance = {}) {
    ASSERT_TRUE(frame.isValid());
    const std::string reference = referencePath(name);
    if (updating()) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        ASSERT_TRUE(frame.saveToFile(reference)) << reference;
        ADD_FAILURE() << "KV2_UPDATE_PICTURES=1: rewrote " << reference << "; run again without it";
        return;
    }
    eng::Image want;
    ASSERT_TRUE(load(reference, want))
        << "no reference picture " << reference << " (KV2_UPDATE_PICTURES=1 writes it)";
    const std::string actual = outputPath(name + "-actual");
    ASSERT_EQ(want.getWidth(), frame.getWidth()) << reference;
    ASSERT_EQ(want.getHeight(), frame.getHeight()) << reference;
    eng::Image diff;
    diff.initWithSize(frame.getWidth(), frame.getHeight());
    size_t differing = 0;
    int worst = 0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x) {
            const eng::Color4B a = frame.getPixel(x, y), b = want.getPixel(x, y);
            const int off = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, off);
            if (off > tolerance.channel) {
                ++differing;
                diff.setPixel(x, y, eng::Color4B{255, 0, 0, 255});
            } else {
                diff.setPixel(x, y,
                              eng::Color4B{static_cast<uint8_t>(b.r / 4), static_cast<uint8_t>(b.g / 4),
                                           static_cast<uint8_t>(b.b / 4), 255});
            }
        }
    const size_t total = static_cast<size_t>(frame.getWidth()) * static_cast<size_t>(frame.getHeight());
    const double share = static_cast<double>(differing) / static_cast<double>(total);
    const std::string diffPath = outputPath(name + "-diff");
    if (share <= tolerance.share) {
        // No leftovers of an earlier mismatch beside a passing run.
        std::error_code ignored;
        std::filesystem::remove(actual, ignored);
        std::filesystem::remove(diffPath, ignored);
        return;
    }
    frame.saveToFile(actual);
    diff.saveToFile(diffPath);
    ADD_FAILURE() << name << ": " << differing << " of " << total << " pixels differ by more than "
                  << tolerance.channel << " (worst " << worst << "), allowed share " << tolerance.share
                  << "\n  reference " << reference << "\n  actual    " << actual << "\n  diff      "
                  << diffPath;
}

}  // namespace picture
