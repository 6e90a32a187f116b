// Counting kills, deaths and captures from the notifications, and booking one
// award or one early-quit penalty per online match.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PlatformClasses/GameServiceTypes.h"
#include "ScreensTestSupport.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/StoredSettings.h"

namespace {

// Each test reads the shared ScoreKeeper through its getters, while an observer counts the
// ScoreChanged notifications it posts. The observer is added after the base set-up, so clearing
// the keeper there can't add to scoreChanges, which starts at zero for every test.
class ScoreKeeperTest : public ScreensTest {
  protected:
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    eng::NotificationCenter* centre = eng::NotificationCenter::sharedNotificationCenter();

    int scoreChanges = 0;
    void SetUp() override {
        ScreensTest::SetUp();
        centre->addObserver(this, notification::ScoreChanged, [this](eng::Ref*) { ++scoreChanges; });
    }
    void TearDown() override {
        // The observer's lambda captures this fixture, and the notification centre is shared and
        // outlives it. Without the removal, a later ScoreChanged would call into a destroyed
        // object. It comes before the base tear-down because that clears the scores once more.
        centre->removeAllObservers(this);
        ScreensTest::TearDown();
    }

    // Sends a kill the way the game does, through PlayerScored, instead of calling the keeper
    // directly. The counts flag becomes the payload's valid field, and the RefPtr holds the array
    // until the post has returned.
    void postKill(const std::string& killer, const std::string& victim, int points, bool counts) {
        ScoredKill kill;
        kill.killerId = killer;
        kill.victimId = victim;
        kill.points = points;
        kill.valid = counts;
        eng::RefPtr<eng::Array> payload(kill.toArray());
        centre->postNotification(notification::PlayerScored, payload.get());
    }
    static LeaderBoardBridge* board() { return LeaderBoardBridge::sharedLeaderBoardBridge(); }
    static AchievementBridge* achievements() { return AchievementBridge::sharedAchievementBridge(); }
};

TEST_F(ScoreKeeperTest, KillsAndDeathsAreCountedFromTheNotifications) {
    keeper->addPlayerScore("RAMBO", "p1", 1);
    keeper->addPlayerScore("CHUCK", "p2", 2);
    const struct {
        const char* killer;
        const char* victim;
        int points;
        bool counts;
    } kills[] = {
        {"p1", "p2", 1, true},
        {"p1", "p2", 1, true},
        // A team kill or suicide reported by a peer: only the victim's deaths grow.
        {"p2", "p2", 1, false},
        {"p2", "enemy", 5, true},
    };
    // Expected totals: p1 makes two kills. p2 dies twice to p1 and once by its own hand, which
    // gives three deaths, but only its kill of "enemy" counts for it. The points are 1 + 1 + 1 + 5
    // = 8, so the uncounted kill still adds its point.
    for (const auto& k : kills) postKill(k.killer, k.victim, k.points, k.counts);
    EXPECT_EQ(keeper->getKills("p1"), 2);
    EXPECT_EQ(keeper->getKills("p2"), 1);
    EXPECT_EQ(keeper->getDeaths("p2"), 3);
    EXPECT_EQ(keeper->getDeaths("enemy"), 1);
    // Asking for an id that was never registered or seen gives zero rather than failing.
    EXPECT_EQ(keeper->getKills("nobody"), 0);
    // Points are added whoever the killer was.
    EXPECT_EQ(keeper->getScore(), 8);
    // One ScoreChanged per PlayerScored, including the kill that did not count.
    EXPECT_EQ(scoreChanges, 4);

    // A payload of the wrong shape counts nothing.
    eng::RefPtr<eng::String> junk(eng::String::create("p1"));
    centre->postNotification(notification::PlayerScored, junk.get());
    EXPECT_EQ(keeper->getKills("p1"), 2);
    EXPECT_EQ(scoreChanges, 4);
}

TEST_F(ScoreKeeperTest, FlagCapturesRowsAndClearing) {
    keeper->addPlayerScore("RAMBO", "p1", 1);
    // The local and the peer notification feed the same per-player counter, so one of each makes
    // two captures and two ScoreChanged.
    for (const char* name : {notification::LocalFlagCaptured, notification::PeerFlagCaptured}) {
        eng::RefPtr<eng::Array> payload(eng::Array::create());
        payload->addObject(eng::String::create("p1"));
        payload->addObject(eng::Integer::create(1));
        centre->postNotification(name, payload.get());
    }
    EXPECT_EQ(keeper->getFlags("p1"), 2);
    EXPECT_EQ(scoreChanges, 2);
    // Gives p1 a kill, so that the zero expected after the row is replaced shows a real reset.
    postKill("p1", "p2", 1, true);
    // A new row replaces the older one and zeroes kills and deaths, not flags.
    keeper->addPlayerScore("RAMBO II", "p1", 2);
    EXPECT_EQ(keeper->getKills("p1"), 0);
    EXPECT_EQ(keeper->getFlags("p1"), 2);
    ASSERT_EQ(keeper->getPlayerInfo().count("p1"), 1u);
    EXPECT_EQ(keeper->getPlayerInfo().at("p1").playerName, "RAMBO II");
    EXPECT_EQ(keeper->getPlayerInfo().at("p1").teamId, 2);
    // A removed row takes its counts along; the others stay.
    keeper->addPlayerScore("CHUCK", "p3", 1);
    // Gives p1 a death as well as its two flags before the removal, and p3 a kill that has to
    // survive it.
    postKill("p3", "p1", 1, true);
    keeper->removePlayerScore("p1");
    EXPECT_EQ(keeper->getPlayerInfo().count("p1"), 0u);
    EXPECT_EQ(keeper->getDeaths("p1"), 0);
    EXPECT_EQ(keeper->getFlags("p1"), 0);
    EXPECT_EQ(keeper->getKills("p3"), 1);
    EXPECT_EQ(keeper->getPlayerInfo().count("p3"), 1u);

    keeper->addSuicide();
    keeper->clearScores();
    EXPECT_TRUE(keeper->getPlayerInfo().empty());
    EXPECT_EQ(keeper->getFlags("p1"), 0);
    // p2 died once above but never had a row, so clearing has to drop counts that belong to no
    // registered player too.
    EXPECT_EQ(keeper->getDeaths("p2"), 0);
    EXPECT_EQ(keeper->getSuicides(), 0);
    EXPECT_EQ(keeper->getScore(), 0);
}

// Each case sets the stored experience, books one award and checks the total, the ranks and the
// progress to the next rank. Rank achievements are indexed by rank. In the second case 50 + 550 =
// 600 reaches rank 2, with 20 percent of the way to rank 3 done. rankChange is 1 there although
// two ranks were crossed: it tells that the rank rose, not by how many steps.
TEST_F(ScoreKeeperTest, AwardBooksScoresAndRankProgress) {
    const struct {
        const char* what;
        int experienceBefore;
        int experience;
        int rankAfter;
        int rankChange;
        float nextProgress;  // < 0: no partial progress at the top rank
    } cases[] = {
        {"within a rank", 0, 50, 0, 0, 50.0f},
        {"crossing two ranks", 50, 550, 2, 1, 20.0f},
        {"at the top rank", 99000, 2000, 20, 1, -1.0f},
        {"staying at the top", 100000, 10, 20, 0, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bridges and the keeper are shared by all the cases, so progress left at 100 by an
        // earlier one would make the rank checks pass without the award doing anything.
        keeper->clearScores();
        for (int i = 0; i < kAchievementCount; ++i) achievements()->setLocalProgress(i, 0);
        board()->setLocalScore(kLeaderboardExperienceEarned, c.experienceBefore);
        board()->setLocalScore(kLeaderboardKills, 3);
        StoredSettings::setBool(settings::kScorePostNeeded, false);
        // An award is booked only between openAward and settleAward; without this call applyAward
        // returns false and stores nothing.
        keeper->openAward();
        EXPECT_TRUE(keeper->applyAward(c.experience, 4, 2, 7));
        EXPECT_TRUE(StoredSettings::getBool(settings::kScorePostNeeded));
        EXPECT_EQ(board()->calcPlayerExp(), c.experienceBefore + c.experience);
        EXPECT_EQ(board()->getScoreData(kLeaderboardKills), 7);
        EXPECT_EQ(keeper->getRankChange(), c.rankChange);
        // Ranks that were jumped over must be completed too: going from 50 to 600 experience fills
        // ranks 0, 1 and 2 in one award.
        for (int rank = 0; rank <= c.rankAfter; ++rank)
            EXPECT_EQ(achievements()->getAchievementData(rank), 100.0f);
        // Partial progress goes to the very next rank only, so the one after it must still read
        // zero.
        if (c.nextProgress >= 0) {
            EXPECT_FLOAT_EQ(achievements()->getAchievementData(c.rankAfter + 1), c.nextProgress);
            EXPECT_EQ(achievements()->getAchievementData(c.rankAfter + 2), 0.0f);
        }
        keeper->settleAward();
    }
}

// The base set-up leaves the award cycle settled and openAward isn't called here, so both bookings
// have to be refused without touching the post flag, the quit count or the experience.
TEST_F(ScoreKeeperTest, NothingIsBookedWhileSettled) {
    StoredSettings::setBool(settings::kScorePostNeeded, false);
    EXPECT_FALSE(keeper->applyAward(500, 1, 1, 1));
    EXPECT_FALSE(keeper->applyPenalty());
    EXPECT_FALSE(StoredSettings::getBool(settings::kScorePostNeeded));
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 0);
    EXPECT_EQ(board()->calcPlayerExp(), 0);
}

// The end (results screen's award), the quit and the background (penalties)
// may arrive in any order: only the first of them books.
TEST_F(ScoreKeeperTest, OneAwardOrOnePenaltyPerMatchInEveryOrder) {
    enum Path { End, Quit, Background };
    std::array<Path, 3> order = {End, Quit, Background};
    // next_permutation visits all six orders only when it starts from the ascending one; it
    // returns false on wrapping round to it, which ends the loop.
    std::sort(order.begin(), order.end());
    do {
        keeper->clearScores();
        board()->setLocalScore(kLeaderboardExperienceEarned, 0);
        StoredSettings::setInt(settings::kQuitCount, 0);
        // Opens a new cycle for each order; the settled state left by the previous round would
        // refuse all three paths.
        keeper->openAward();
        for (Path path : order) {
            if (path == End)
                keeper->applyAward(30, 2, 1, 20);
            else
                keeper->applyPenalty();
        }
        keeper->settleAward();
        // The first path alone decides. End, Quit, Background gives 30 experience and no quit;
        // Quit, Background, End gives one quit, not two, and no experience.
        const bool awarded = order[0] == End;
        SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2]);
        EXPECT_EQ(board()->calcPlayerExp(), awarded ? 30 : 0);
        EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), awarded ? 0 : 1);
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
