// A packet's bytes held inline up to a limit and on the heap past it: every
// size around the limit survives copies, moves and growth unchanged.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "network/transport/Packet.h"

using transport::PacketBytes;

namespace {

std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

constexpr size_t kLimit = PacketBytes::kInline;
const size_t kSizes[] = {0, 1, kLimit - 1, kLimit, kLimit + 1, 3 * kLimit + 5};

}  // namespace

TEST(PacketBytes, EverySizeAroundTheInlineLimitSurvivesCopiesAndMoves) {
    for (const size_t size : kSizes) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> expected = pattern(size, static_cast<uint8_t>(size));
        PacketBytes original(expected);
        EXPECT_EQ(original.size(), size);
        EXPECT_EQ(original.empty(), size == 0);
        EXPECT_EQ(original, expected);

        PacketBytes copy(original);
        copy.push_back(0xee);
        EXPECT_EQ(original, expected) << "a copy shares nothing";

        PacketBytes moved(std::move(original));
        EXPECT_EQ(moved, expected);
        EXPECT_TRUE(original.empty());

        // Assigned over bytes of another size, each way across the limit.
        for (const size_t other : kSizes) {
            PacketBytes target(pattern(other, 1));
            target = moved;
            EXPECT_EQ(target, expected);
            PacketBytes movedOver(pattern(other, 2));
            PacketBytes source(expected);
            movedOver = std::move(source);
            EXPECT_EQ(movedOver, expected);
        }
        const std::vector<uint8_t> back = moved;
        EXPECT_EQ(back, expected);
    }
}

TEST(PacketBytes, GrowsAcrossTheLimitAndEditsInPlace) {
    PacketBytes bytes;
    std::vector<uint8_t> expected;
    for (size_t i = 0; i < 2 * kLimit + 3; ++i) {
        bytes.push_back(static_cast<uint8_t>(i));
        expected.push_back(static_cast<uint8_t>(i));
        ASSERT_EQ(bytes, expected) << i;
    }

    // Inserting a range of its own, and dropping its front by assigning a part of itself.
    bytes.insert(bytes.begin() + 2, bytes.begin(), bytes.begin() + 4);
    expected.insert(expected.begin() + 2, expected.begin(), expected.begin() + 4);
    EXPECT_EQ(bytes, expected);
    bytes.assign(bytes.begin() + 3, bytes.end());
    expected.assign(expected.begin() + 3, expected.end());
    EXPECT_EQ(bytes, expected);

    bytes = {9, 8, 7};
    EXPECT_EQ(bytes, (std::vector<uint8_t>{9, 8, 7}));
    bytes.resize(5);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{9, 8, 7, 0, 0}));
    bytes.clear();
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(bytes.begin(), bytes.end());
}
