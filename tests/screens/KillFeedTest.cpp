// The kill lines of multiplayer matches and the opponent check.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ScreensTestSupport.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/screens/KillFeed.h"

namespace {

// The order matters, since peers are read by position: the name is at index 1 and the team at
// index 4. The zeros just fill the places between.
eng::Array* peerEntry(const std::string& name, int team) {
    eng::Array* entry = eng::Array::create();
    entry->addObject(eng::String::create("address"));
    entry->addObject(eng::String::create(name));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(team));
    return entry;
}

class KillFeedTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        peers = eng::Dictionary::create();
        peers->setObject(peerEntry("RAMBO", 1), "mate");
        peers->setObject(peerEntry("CHUCK", 2), "foe");
        peers->setObject(peerEntry("LONE", 0), "free");
        peers->setObject(peerEntry("%s%n", 0), "evil");
    }
    eng::RefPtr<eng::Dictionary> peers;
};

TEST_F(KillFeedTest, LinesAndColours) {
    const eng::Color3B red = KillFeed::kRed, green = KillFeed::kGreen;
    // Green is kept for the local player's kill of an opponent. With local team 1, "me" on "mate"
    // (team 1) is a betrayal, but with team 0 "me" on "free" (team 0) is an ordinary kill, because
    // 0 means no team. A player missing from the table, such as "gone", gives no line.
    const struct {
        const char* killer;
        const char* victim;
        int localTeam;
        const char* text;  // nullptr: no line
        eng::Color3B colour;
    } cases[] = {
        {"me", "foe", 1, "YOU KILLED CHUCK", green},
        {"foe", "me", 1, "CHUCK KILLED YOU", red},
        {"me", "me", 1, "YOU COMMITTED SUICIDE", red},
        {"me", "mate", 1, "YOU BETRAYED RAMBO", red},
        {"mate", "foe", 1, "RAMBO KILLED CHUCK", red},
        {"free", "me", 0, "LONE KILLED YOU", red},
        {"me", "free", 0, "YOU KILLED LONE", green},
        {"evil", "free", 0, "%s%n KILLED LONE", red},
        {"gone", "me", 1, nullptr, red},
        {"me", "enemy", 1, nullptr, red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.killer) + " -> " + c.victim);
        auto line =
            KillFeed::lineFor(c.killer, c.victim, "me", c.localTeam, KillFeed::peerTable(peers.get()));
        // Fatal on a mismatch, because the line is dereferenced below.
        ASSERT_EQ(line.has_value(), c.text != nullptr);
        // Also keeps the null text of these cases out of the string comparison.
        if (!line) continue;
        EXPECT_EQ(line->text, c.text);
        EXPECT_EQ(line->colour, c.colour);
    }
}

TEST_F(KillFeedTest, OpponentsAreAnyoneNotOnTheLocalColourTeam) {
    EXPECT_TRUE(KillFeed::opponentExists(peers.get(), 1));
    eng::RefPtr<eng::Dictionary> mates(eng::Dictionary::create());
    // An empty table and a null one both mean that nobody is there to play against.
    EXPECT_FALSE(KillFeed::opponentExists(mates.get(), 1));
    EXPECT_FALSE(KillFeed::opponentExists(nullptr, 1));
    mates->setObject(peerEntry("RAMBO", 1), "mate");
    EXPECT_FALSE(KillFeed::opponentExists(mates.get(), 1));
    // A player without a team counts as an opponent of team 1, although the team mate alone did
    // not.
    mates->setObject(peerEntry("LONE", 0), "free");
    EXPECT_TRUE(KillFeed::opponentExists(mates.get(), 1));
    eng::RefPtr<eng::Dictionary> noTeams(eng::Dictionary::create());
    noTeams->setObject(peerEntry("A", 0), "a");
    // Equal team numbers do not make mates when the number is 0, so a match without teams has an
    // opponent as soon as one peer is there.
    EXPECT_TRUE(KillFeed::opponentExists(noTeams.get(), 0));
}

}  // namespace
