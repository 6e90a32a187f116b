// The message feed's order, fading and retiring, and the safe handling of
// texts from the network.
#include <gtest/gtest.h>

#include <string>

#include "ScreensTestSupport.h"
#include "engine/LabelTTF.h"
#include "modes/screens/FeedText.h"
#include "modes/screens/TextEventLayer.h"
#include "modes/screens/TextEventRow.h"

namespace {

class FeedTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        feed = TextEventLayer::create();
        ASSERT_TRUE(feed);
    }
    // Steps in frames of 1/20 s.
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) feed->updateStep(0.05f);
    }
    std::string text(size_t row) const { return feed->getRows()[row]->getLabel()->getString(); }

    eng::RefPtr<TextEventLayer> feed;
};

TEST_F(FeedTest, LinesStayOpaqueThenFadeAndLeave) {
    feed->addTextEvent("A KILLED B", {255, 50, 50}, 5);
    step(4.9f);
    EXPECT_EQ(feed->getRows()[0]->getLineOpacity(), 255);
    step(2.6f);
    ASSERT_EQ(feed->getRowCount(), 1u);
    EXPECT_GT(feed->getRows()[0]->getLineOpacity(), 0);
    step(0.1f);
    EXPECT_EQ(feed->getRowCount(), 0u);
}

TEST_F(FeedTest, NewestLowestAndAFourthLinePushesTheOldestOut) {
    for (const char* line : {"ONE", "TWO", "THREE"}) feed->addTextEvent(line, {255, 255, 255}, 5);
    feed->updateStep(0.01f);
    EXPECT_EQ(text(0), "THREE");
    EXPECT_FLOAT_EQ(feed->getRows()[0]->getPosition().y, 0);
    EXPECT_FLOAT_EQ(feed->getRows()[2]->getPosition().y, 24);
    feed->addTextEvent("FOUR", {255, 255, 255}, 5);
    ASSERT_EQ(feed->getRowCount(), 3u);
    EXPECT_EQ(text(2), "TWO");
    ASSERT_TRUE(feed->getChildren());
    EXPECT_EQ(feed->getChildren()->count(), 3u);
}

// Kept as the game always behaved: a short newer line fading first takes the
// oldest line with it, and itself stays, invisible, until it is the oldest.
TEST_F(FeedTest, AShortNewerLineRetiresTheOldestFirst) {
    feed->addTextEvent("CHAT", {255, 255, 255}, 10);
    feed->addTextEvent("KILL", {255, 255, 255}, 10);
    feed->addTextEvent("BLINK", {255, 255, 255}, 0);
    step(2.6f);
    // Two frames with a faded line: both older lines left, the faded one stays.
    ASSERT_EQ(feed->getRowCount(), 1u);
    EXPECT_EQ(text(0), "BLINK");
    step(0.05f);
    EXPECT_EQ(feed->getRowCount(), 0u);
}

TEST_F(FeedTest, NetworkTextsAreArgumentsCutOnCodePoints) {
    // A name full of patterns stays as it is.
    EXPECT_EQ(feedtext::format("%s KILLED %s", {"%s%n%x", "B"}), "%s%n%x KILLED B");
    EXPECT_EQ(feedtext::format("%s TEAM SCORED", {}), " TEAM SCORED");
    const struct {
        std::string in;
        size_t points, bytes;
        std::string out;
    } cases[] = {
        {"RAMBO", 12, 160, "RAMBO"},
        {"ÄÖÜßéèêëìíîï€X", 12, 160, "ÄÖÜßéèêëìíîï"},
        // Never half a code point at the byte limit.
        {"aé", 5, 2, "a"},
        {"a\xC3", 5, 160, "a?"},
        {"\xFF\xFE ok", 5, 160, "?? ok"},
        {"\xED\xA0\x80x", 5, 160, "???x"},
    };
    for (const auto& c : cases) EXPECT_EQ(feedtext::bounded(c.in, c.points, c.bytes), c.out) << c.in;

    feed->addTextEvent(std::string(10000, 'W'), {255, 255, 255}, 5);
    EXPECT_LE(text(0).size(), feedtext::kMaxLineBytes);
}

}  // namespace
