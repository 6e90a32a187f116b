// Matches one after another in one process: the shared globals point into
// the match that runs and are cleared when it goes, nothing of an earlier
// match is held by anyone, and a match started from the same seed with the
// same input plays out the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RecordingNetwork.h"
#include "WorldTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/NotificationCenter.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

namespace {

// What the match observes while it runs.
const char* const kObserved[] = {"PlayerDead",
                                 "PauseGame",
                                 "ResumeGame",
                                 "WeaponChange",
                                 "ServerSpawnData",
                                 "BeforePeerDisconnected",
                                 "PlayerEnteredGame",
                                 "SendInstantMessage",
                                 "ReceivedInstantMessage",
                                 "DisplayInstantMessage",
                                 "SendMapRequestedData"};

struct Played {
    cpVect position;
    cpVect velocity;
    float power;
    int hp;
    // The random source's next draw after the match: both runs drew alike.
    long nextDraw = -1;
    // Held past the end of the match, to see that nobody else holds them.
    eng::RefPtr<SoldierHostController> soldier;
    eng::RefPtr<eng::Layer> world;
};

class MatchLifetime : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        gameType = 0;
        mapType = 1;
        PAUSED = false;
    }

    // Four seconds of flying about on the stick, from the given seed.
    Played play(long seed) {
        Random::seed(seed);
        Played played;
        {
            eng::RefPtr<Stage> stage(Stage::create());
            EXPECT_TRUE(stage);
            if (!stage) return played;
            EXPECT_NE(space, nullptr);
            EXPECT_NE(mapManager, nullptr);
            EXPECT_NE(hostSoldier, nullptr);
            Joypad* joypad = stage->getHud()->getJoypad();
            EXPECT_NE(joypad, nullptr);
            if (!joypad) return played;
            const eng::Point pushes[] = {{0, 35}, {30, 20}, {0, 35}, {-30, 20}};
            for (int frame = 0; frame < 240; ++frame) {
                if (frame % 60 == 0) {
                    joypad->cancelTouches();
                    stage->touchBeganHandler(joypad->getMoveCentre() + pushes[frame / 60], 1);
                }
                stage->updateStep(1.0f / 60);
                eng::AutoreleasePool::sharedPool()->clear();
            }
            played.position = hostSoldier->getBodyPosition();
            played.velocity = hostSoldier->getBodyVelocity();
            played.power = hostSoldier->getPower();
            played.hp = hostSoldier->getHP();
            played.nextDraw = Random::next();
            played.soldier = hostSoldier;
            played.world = worldLayer;
        }
        eng::AutoreleasePool::sharedPool()->clear();
        return played;
    }

    RecordingNetwork network;
};

}  // namespace

TEST_F(MatchLifetime, TwoMatchesOneAfterAnotherLeaveNothingBehind) {
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // The process-wide score keeper observes for the life of the process.
    ScoreKeeper::sharedScoreKeeper();
    std::vector<size_t> observersBefore;
    for (const char* name : kObserved) observersBefore.push_back(centre->observerCount(name));

    std::vector<Played> runs;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first match" : "second match");
        runs.push_back(play(11));
        const Played& played = runs.back();
        ASSERT_TRUE(played.soldier);
        // He flew on the jet pack.
        EXPECT_LT(played.power, 100.0f);

        EXPECT_EQ(space, nullptr);
        EXPECT_EQ(staticBody, nullptr);
        EXPECT_EQ(worldLayer, nullptr);
        EXPECT_EQ(scaleLayer, nullptr);
        EXPECT_EQ(mapManager, nullptr);
        EXPECT_EQ(soldierManager, nullptr);
        EXPECT_EQ(hostSoldier, nullptr);
        EXPECT_EQ(peerSoldiers, nullptr);
        EXPECT_FLOAT_EQ(gravityFactor, 1.0f);
        // Only this test still holds the soldier and the world layer, and the layer is empty.
        EXPECT_EQ(played.soldier->getReferenceCount(), 1u);
        EXPECT_EQ(played.soldier->getBody() ? cpBodyGetSpace(played.soldier->getBody()) : nullptr, nullptr);
        EXPECT_EQ(played.world->getReferenceCount(), 1u);
        EXPECT_EQ(played.world->getChildrenCount(), 0u);
        for (size_t i = 0; i < observersBefore.size(); ++i)
            EXPECT_EQ(centre->observerCount(kObserved[i]), observersBefore[i]) << kObserved[i];
    }
    // The second match replays the first exactly.
    EXPECT_EQ(runs[0].position.x, runs[1].position.x);
    EXPECT_EQ(runs[0].position.y, runs[1].position.y);
    EXPECT_EQ(runs[0].velocity.x, runs[1].velocity.x);
    EXPECT_EQ(runs[0].velocity.y, runs[1].velocity.y);
    EXPECT_EQ(runs[0].power, runs[1].power);
    EXPECT_EQ(runs[0].hp, runs[1].hp);
    EXPECT_EQ(runs[0].nextDraw, runs[1].nextDraw);
}

// A scene change builds the next match before the last one goes.
TEST_F(MatchLifetime, AMatchThatGoesAfterTheNextWasBuiltLeavesTheNextOnesGlobals) {
    eng::RefPtr<Stage> first(Stage::create());
    ASSERT_TRUE(first);
    eng::RefPtr<Stage> second(Stage::create());
    ASSERT_TRUE(second);
    const float secondGravity = gravityFactor;
    void* const published[] = {space,      staticBody,     worldLayer,  scaleLayer,
                               mapManager, soldierManager, hostSoldier, peerSoldiers};
    first = nullptr;
    eng::AutoreleasePool::sharedPool()->clear();
    const void* const after[] = {space,      staticBody,     worldLayer,  scaleLayer,
                                 mapManager, soldierManager, hostSoldier, peerSoldiers};
    for (size_t i = 0; i < std::size(published); ++i) {
        EXPECT_NE(published[i], nullptr) << i;
        EXPECT_EQ(after[i], published[i]) << i;
    }
    EXPECT_EQ(hostSoldier, second->getMatch().getSoldiers()->getHostSoldier());
    EXPECT_FLOAT_EQ(gravityFactor, secondGravity);
    second = nullptr;
    eng::AutoreleasePool::sharedPool()->clear();
    EXPECT_EQ(space, nullptr);
    EXPECT_EQ(hostSoldier, nullptr);
    EXPECT_FLOAT_EQ(gravityFactor, 1.0f);
}
