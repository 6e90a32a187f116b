// The spectator's stage: chosen for a local-network match without a team,
// its own soldier parked, undying and silent, the camera following the
// selected or best player with smoothing, the zoom steps, the switch of the
// followed player and the HUD's viewed-player row.
#include <gtest/gtest.h>

#include <string>

#include "RecordingNetwork.h"
#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/MultiplayerWatchingStage.h"
#include "modes/MultiplayerStage.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/SharedGlobals.h"
#include "shell/app/AppDelegate.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/WorldGlobals.h"
#include "world/match/ModeStages.h"

namespace {

// Builds one player entry by position, with no keys: the text "id", the name, two zero integers
// and the team. The peer's own id is not inside it; SetUp uses that id as the dictionary key the
// entry is stored under.
eng::Array* peerEntry(const std::string& name, int team) {
    eng::Array* entry = eng::Array::create();
    entry->addObject(eng::String::create("id"));
    entry->addObject(eng::String::create(name));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(0));
    entry->addObject(eng::Integer::create(team));
    return entry;
}

// Every peer counts as heard from just now, so nobody turns idle.
class HeardNetwork : public RecordingNetwork {
  public:
    double getMessageElapsedFor(const std::string&) override { return 0; }
};

// Runs a real spectator stage for team -1 with two peers on team 0: p1, named RAMBO, and p2, named
// KILO. Tests drive it through posted notifications and updateStep, then read the outcome from the
// stage, its HUD and the world globals such as hostSoldier, worldLayer and peerSoldiers.
class SpectatorStageTest : public WorldTest {
  protected:
    // The stage is created last, so the mode, map, team, match time, local peer id and both peers
    // are already set when it is built.
    void SetUp() override {
        WorldTest::SetUp();
        gameType = kGameTypeLocalMatch;
        mapType = 1;
        PAUSED = false;
        // The team and the match time are process-wide values, so they are kept here and put back
        // in TearDown; otherwise the next test would start as a spectator with a 400 clock.
        savedTeam = playerTeam;
        playerTeam = -1;
        savedGameTime = multiplayerGameTime;
        multiplayerGameTime = 400;
        network.setLocalPeerID("me");
        network.getPeerPlayers()->setObject(peerEntry("RAMBO", 0), "p1");
        network.getPeerPlayers()->setObject(peerEntry("KILO", 0), "p2");
        stage.reset(MultiplayerSpectatorStage::create());
        ASSERT_TRUE(stage);
    }
    // The stage goes first and the pool is drained while the mode globals still describe its
    // match; only then are they restored. This also runs when the stage assertion in SetUp fails,
    // and by then both saved values have been filled in.
    void TearDown() override {
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        multiplayerGameTime = savedGameTime;
        playerTeam = savedTeam;
        gameType = 0;
        WorldTest::TearDown();
    }
    void post(const char* name) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name);
    }
    // Sixty calls make one second of game time, with no real waiting.
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->updateStep(1.0f / 60);
    }
    // The cast gives null for an object of another class as well as for a null pointer, so callers
    // must check the result before using it.
    SoldierController* soldierOf(const std::string& id) const {
        return dynamic_cast<SoldierController*>(peerSoldiers->objectForKey(id));
    }
    ScoreRow* viewedRow() const { return stage->getHud()->getViewedPlayerRow(); }

    HeardNetwork network;
    eng::RefPtr<MultiplayerSpectatorStage> stage;
    int savedTeam = 0, savedGameTime = 0;
};

TEST_F(SpectatorStageTest, OnlyALocalMatchWithoutATeamIsWatched) {
    const struct {
        int type, team;
        bool spectator;
    } cases[] = {{kGameTypeLocalMatch, -1, true},
                 {kGameTypeLocalMatch, 0, false},
                 {kGameTypeLocalMatch, 2, false},
                 {kGameTypeOnlineMatch, -1, false},
                 {kGameTypeSurvival, -1, false}};
    // ModeStages is shared by the whole process, so its create function is kept here and put back
    // after the loop for the tests that follow.
    const auto saved = ModeStages::shared().create;
    AppDelegate::installMatchExits();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.team);
        // The mode is passed as an argument, but the team is taken from the global, so each case
        // has to set it before either creation call. The two calls check the direct choice and the
        // one made through ModeStages.
        playerTeam = c.team;
        EXPECT_EQ(MultiplayerSpectatorStage::createForMode(c.type) != nullptr, c.spectator);
        eng::RefPtr<Stage> made(ModeStages::shared().create(c.type));
        EXPECT_EQ(dynamic_cast<MultiplayerSpectatorStage*>(made.get()) != nullptr, c.spectator);
        // Drops the stage and drains the pool inside the loop, so one case's stages are gone
        // before the next case changes the team.
        made.reset();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    ModeStages::shared().create = saved;
    playerTeam = -1;
}

TEST_F(SpectatorStageTest, TheSpectatorsSoldierIsParkedUndyingAndSendsNoLocations) {
    HUD* hud = stage->getHud();
    EXPECT_TRUE(hud->timedMatch);
    EXPECT_FALSE(hud->areControlsShown());
    EXPECT_TRUE(viewedRow()->isVisible());
    EXPECT_FLOAT_EQ(stage->getZoom(), 0.6f);
    EXPECT_EQ(stage->getCameraPoint().x, 0);
    EXPECT_EQ(stage->getCameraPoint().y, 0);

    bool died = false;
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, notification::PlayerDead,
                                                                     [&](eng::Ref*) { died = true; });
    // The 500 points are cut so that exactly 1 HP is left. The died flag is read only after the
    // four seconds below, which also catches a death notice posted by a later frame.
    hostSoldier->addDamage(500, "p1", 3, false);
    EXPECT_EQ(hostSoldier->getHP(), 1);
    EXPECT_FALSE(hostSoldier->isDead());

    // Four seconds: the ping timer fires once, no location ever leaves.
    frames(240);
    EXPECT_TRUE(network.locations.empty());
    EXPECT_EQ(network.pings, 1);
    // Position and velocity are compared exactly: after 240 frames even a slight pull of gravity
    // on the parked body would show.
    const cpVect at = cpBodyGetPosition(hostSoldier->getBody());
    EXPECT_EQ(at.x, -1900);
    EXPECT_EQ(at.y, 4900);
    EXPECT_EQ(cpvlength(cpBodyGetVelocity(hostSoldier->getBody())), 0);
    EXPECT_FALSE(died);
    EXPECT_FALSE(stage->getAimSprite()->isVisible());
    EXPECT_FALSE(stage->getLaserSight()->isVisible());
    // The observer writes to the local variable died, so it must be removed before the test
    // returns.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// Starting at 0.6, the first round gives 0.5, 0.4 and 0.3, then wraps to 0.9. The second round
// wraps one step earlier, straight from 0.4 to 0.9.
TEST_F(SpectatorStageTest, ZoomPressesStepDownAndWrapInSinglePrecision) {
    // From the second round on, 0.3 is not met again: 0.39999992 - 0.1 falls below it.
    const float expected[] = {0.5f, 0.4f, 0.3f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.9f};
    for (float zoom : expected) {
        post(notification::ZoomPressed);
        EXPECT_NEAR(stage->getZoom(), zoom, 1e-6f);
    }
    frames(1);
    EXPECT_FLOAT_EQ(scaleLayer->getScale(), stage->getZoom());
}

TEST_F(SpectatorStageTest, TheCameraFollowsTheBestThenTheSelectedPlayerWithSmoothing) {
    SoldierController* first = soldierOf("p1");
    SoldierController* second = soldierOf("p2");
    ASSERT_TRUE(first && second);
    // Nobody selected: the best player (all at 0 kills: the first registered) is followed.
    frames(1);
    cpVect before = stage->getCameraPoint();
    // The layer position is taken before the second frame because the expected shift is worked out
    // from where the layer stood, not from where it ends up.
    const eng::Point layerBefore = worldLayer->getPosition();
    frames(1);
    // Each frame keeps nine tenths of the old camera point and takes one tenth of the target: a
    // gap of 100 points shrinks to 90, then to 81.
    cpVect expected = cpvadd(cpvmult(before, 0.9), cpvmult(first->getBodyPosition(), 0.1));
    EXPECT_NEAR(stage->getCameraPoint().x, expected.x, 1e-3);
    EXPECT_NEAR(stage->getCameraPoint().y, expected.y, 1e-3);
    const eng::Size win = eng::Director::sharedDirector()->getWinSize();
    // The aim point is the window centre lowered by 15 and expressed in layer coordinates. With a
    // 480 x 320 window and the layer at (-100, 0) it is (340, 145); a camera point at x 350 then
    // moves the layer by -10, to -110.
    const eng::Point centre = eng::Point(win.width / 2, win.height / 2 - 15) - layerBefore;
    EXPECT_NEAR(worldLayer->getPosition().x, layerBefore.x - (expected.x - centre.x), 0.01);
    EXPECT_NEAR(worldLayer->getPosition().y, layerBefore.y - (expected.y - centre.y), 0.01);
    EXPECT_EQ(viewedRow()->getPlayerName(), "RAMBO");

    // Switch view: first p1 (nobody was selected), then p2; the spectator's own row is skipped.
    post(notification::SwitchView);
    EXPECT_EQ(stage->getHud()->getScoreScreen()->getScoreList()->selectedPeerId, "p1");
    post(notification::SwitchView);
    EXPECT_EQ(stage->getHud()->getScoreScreen()->getScoreList()->selectedPeerId, "p2");
    // After 200 frames the remaining gap is 0.9 to the power of 200, below a billionth of the
    // first one, so the one-point tolerance is ample.
    frames(200);
    EXPECT_NEAR(stage->getCameraPoint().x, second->getBodyPosition().x, 1.0);
    EXPECT_NEAR(stage->getCameraPoint().y, second->getBodyPosition().y, 1.0);
    EXPECT_EQ(viewedRow()->getPlayerName(), "KILO");
    // With p2 selected, the next press wraps round to p1.
    post(notification::SwitchView);
    EXPECT_EQ(stage->getHud()->getScoreScreen()->getScoreList()->selectedPeerId, "p1");
}

TEST_F(SpectatorStageTest, TheViewedRowShowsTheFollowedLineAndFreezesWhileItsPlayerIsDead) {
    ScoredKill kill;
    kill.killerId = "p2";
    kill.victimId = "p1";
    eng::RefPtr<eng::Array> payload(kill.toArray());
    // One kill by p2 is enough to overtake p1, as both stood at 0. The viewed row then reads 1
    // kill, 0 deaths and a spread of +1.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerScored,
                                                                          payload.get());
    // p2 leads now and is followed without a selection.
    frames(1);
    EXPECT_EQ(viewedRow()->getPlayerName(), "KILO");
    EXPECT_EQ(viewedRow()->getKillsLabel()->getString(), "1");
    EXPECT_EQ(viewedRow()->getDeathsLabel()->getString(), "0");
    EXPECT_EQ(viewedRow()->getSpreadLabel()->getString(), "+1");

    SoldierController* followed = soldierOf("p2");
    followed->setIsDead(true);
    const cpVect frozen = stage->getCameraPoint();
    const eng::Point layer = worldLayer->getPosition();
    // Thirty frames of following would close about 96 percent of whatever gap is left, so the
    // exact comparisons show that the camera does not follow a dead player.
    frames(30);
    EXPECT_EQ(stage->getCameraPoint().x, frozen.x);
    EXPECT_EQ(stage->getCameraPoint().y, frozen.y);
    EXPECT_EQ(worldLayer->getPosition().x, layer.x);
    EXPECT_EQ(viewedRow()->getPlayerName(), "KILO");

    // Nobody left with a soldier: the row stays empty and the view does not move.
    peerSoldiers->removeAllObjects();
    frames(5);
    EXPECT_EQ(viewedRow()->getPlayerName(), "");
    EXPECT_EQ(viewedRow()->getKillsLabel()->getString(), "");
    EXPECT_EQ(stage->getCameraPoint().x, frozen.x);
}

TEST_F(SpectatorStageTest, TheClockEndsTheSpectatorsMatchLikeAPlayers) {
    frames(1);
    EXPECT_FALSE(stage->hasEnded());
    // Setting the clock to zero ends nothing by itself; the next step notices it and ends the
    // match for the stage, the HUD and the host soldier together.
    stage->getHud()->secondsRemaining = 0;
    frames(1);
    EXPECT_TRUE(stage->hasEnded());
    EXPECT_TRUE(stage->getHud()->gameOver);
    EXPECT_TRUE(hostSoldier->matchOver);
    EXPECT_TRUE(stage->getHud()->getScoreScreen()->isShown());
    // Local-network departures never end it.
    eng::RefPtr<eng::String> gone(eng::String::create("p1"));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::AfterPeerDisconnected,
                                                                          gone.get());
    EXPECT_TRUE(stage->isCompleteGame());
}

}  // namespace
