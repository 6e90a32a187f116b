// The match scene on the manual clock: the world step's order, the send
// timers, pause, the frame clamp, the first hidden second and the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlatformClasses/DesktopActivity.h"
#include "RecordingNetwork.h"
#include "WorldTestSupport.h"
#include "engine/Array.h"
#include "engine/InputDispatcher.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/String.h"
#include "engine/TransitionFade.h"
#include "frontend/GameTypeLayer.h"
#include "frontend/MenuLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/PlayerLobby.h"
#include "modes/screens/HUD.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/app/AppDelegate.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/EffectsManager.h"
#include "world/match/ProjectileManager.h"
#include "world/match/Stage.h"
#include "world/match/StageLayer.h"
#include "world/match/WeaponManager.h"

namespace {

// One log for all the recorders, so that the order between them can be seen. Making a stage may
// already add to it, so a test clears it just before the step it wants to watch.
std::vector<std::string> calls;

// Only repeats that follow each other are dropped. The two half steps of the physics give one
// "physics", while a call that came back after another one would show up again.
void note(const std::string& call) {
    // Sub-steps of one call count once.
    if (calls.empty() || calls.back() != call) calls.push_back(call);
}

// The HUD still does its real step after the note. The recorders for effects, projectiles and
// weapons only make the note and do no work.
class RecordingHUD : public HUD {
  public:
    void updateStep(float dt) override {
        note("hud");
        HUD::updateStep(dt);
    }
};
class RecordingEffects : public EffectsManager {
  public:
    void updateStep(float) override { note("effects"); }
};
class RecordingProjectiles : public ProjectileManager {
  public:
    void updateStep(float) override { note("projectiles"); }
};
class RecordingWeapons : public WeaponManager {
  public:
    void updateStep(float) override { note("weapons"); }
};

// Chipmunk calls this for the probe body on each step of the space, which shows when the physics
// runs without replacing the physics manager.
void recordPhysics(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    note("physics");
    cpBodyUpdateVelocity(body, gravity, damping, dt);
}

// The base stage with recording managers, and the send timers watched.
class TestStage : public Stage {
  public:
    static TestStage* create() { return eng::createObject<TestStage>(); }

    bool setupStage() override {
        // The base set-up comes first: it makes the space that the probe is added to, and if it
        // fails nothing more is built.
        if (!Stage::setupStage()) return false;
        match_.createHud<RecordingHUD>();
        match_.createEffects<RecordingEffects>();
        match_.createProjectiles<RecordingProjectiles>();
        match_.createWeapons<RecordingWeapons>();
        // The probe has no shape, so it cannot touch anything. It is there only to have its
        // velocity updated.
        cpBody* probe = cpSpaceAddBody(space, cpBodyNew(1, 1));
        cpBodySetVelocityUpdateFunc(probe, recordPhysics);
        return true;
    }
    // Finds out from outside which timers fired. A timer that did not fire has grown by exactly
    // dt, and one that fired ends up lower. With a frame of 0.05 s and 0.05 s on the position
    // timer, no send would leave 0.10 s, while a send takes off 0.09 s and leaves about 0.01 s.
    // The 1e-6 absorbs float rounding.
    void sendNetworkData(float dt) override {
        note("send");
        const float position = positionTimer_, ping = pingTimer_, key = keyUpdateTimer_;
        Stage::sendNetworkData(dt);
        if (positionTimer_ < position + dt - 1e-6f) ++locations;
        if (keyUpdateTimer_ < key + dt - 1e-6f) ++keyUpdates;
        if (pingTimer_ < ping + dt - 1e-6f) ++pings;
    }
    // These three only mark their place in the order; the base work behind them is not done.
    void updateSight(float) override { note("sight"); }
    void updateMapView() override { note("mapView"); }
    void updateView() override { note("view"); }

    int locations = 0, keyUpdates = 0, pings = 0;
};

class StageTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        AppDelegate::installMatchExits();
        gameType = 0;
        mapType = 1;
        PAUSED = false;
        calls.clear();
        // The network manager calls this at the start of each pump, which puts the network into
        // the same log as the managers.
        network.onPump = [] { note("network"); };
    }
    void TearDown() override {
        // Both are globals that a test may have changed, so they are put back for the next one.
        PAUSED = false;
        postGameStatus = 0;
        WorldTest::TearDown();
    }

    // As a member it is installed before SetUp and removed after TearDown, so the stage has it as
    // the shared manager for its whole life.
    RecordingNetwork network;
};

}  // namespace

TEST_F(StageTest, WorldStepRunsInItsFixedOrder) {
    eng::RefPtr<TestStage> stage(TestStage::create());
    ASSERT_TRUE(stage);
    calls.clear();
    stage->updateStep(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"hud", "send", "physics", "effects", "sight", "mapView",
                                               "projectiles", "weapons", "view", "network"}));
    calls.clear();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("PauseGame");
    stage->updateStep(1.0f / 60);
    // A pause stops the world but not the HUD or the sending, so a paused player still sends.
    EXPECT_EQ(calls, (std::vector<std::string>{"hud", "send"}));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("ResumeGame");
    EXPECT_FALSE(PAUSED);
    // The clock counts the paused frame too: two frames, one of them paused, make 2/60 s.
    EXPECT_FLOAT_EQ(stage->getClock(), 2.0f / 60);
}

TEST_F(StageTest, SendTimersKeepTheirRemainder) {
    // In the first case 600 frames of 0.05 s make 30 s: 30 / 0.09 gives 333 locations and 30 /
    // 3.57 gives 8 pings. In the second they make 120 s, where 33 pings fit, but a frame sends at
    // most one location, so 600 is the limit.
    const struct {
        float frame;
        int locations, pings;
    } cases[] = {
        // 30 s of play: one location per 0.09 s, a ping per 3.57 s.
        {0.05f, 333, 8},
        // 120 s of long frames: one location on every frame, the rest carried.
        {0.2f, 600, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        eng::RefPtr<TestStage> stage(TestStage::create());
        ASSERT_TRUE(stage);
        std::vector<int> sendFrames, keyFrames;
        network.locations.clear();
        network.pings = 0;
        for (int frame = 1; frame <= 600; ++frame) {
            const int before = stage->locations, keysBefore = stage->keyUpdates;
            // The sending is called directly, without the world step, so only the timers move.
            stage->sendNetworkData(c.frame);
            EXPECT_LE(stage->locations - before, 1);
            if (stage->locations > before && sendFrames.size() < 3) sendFrames.push_back(frame);
            if (stage->keyUpdates > keysBefore && keyFrames.size() < 2) keyFrames.push_back(frame);
        }
        // The location count may be off by one, since rounding can push the last send over the
        // edge. The pings come to about 8.4 and 33.6 intervals, far enough from a whole number to
        // be compared exactly.
        EXPECT_NEAR(stage->locations, c.locations, 1);
        EXPECT_EQ(stage->pings, c.pings);
        // Every send the timers make reaches the network manager, with its flag.
        EXPECT_EQ(network.locations.size(), static_cast<size_t>(stage->locations));
        // The manager records the motion flag of each send, and it must be set on the key updates
        // and on no others.
        EXPECT_EQ(std::count(network.locations.begin(), network.locations.end(), true), stage->keyUpdates);
        EXPECT_EQ(network.pings, c.pings);
        if (c.frame == 0.05f) {
            // At 0.10 s, then at 0.20 s with 0.01 s carried over.
            EXPECT_EQ(sendFrames, (std::vector<int>{2, 4, 6}));
            // Key updates: the first send more than 0.25 s after the last flagged one.
            ASSERT_FALSE(keyFrames.empty());
            // Sends fall on frames 2, 4 and 6. At frame 4 the key timer holds 0.20 s, which is too
            // little; at frame 6 it holds 0.30 s and the send is flagged.
            EXPECT_EQ(keyFrames.front(), 6);
        } else {
            EXPECT_EQ(sendFrames, (std::vector<int>{1, 2, 3}));
            // The key timer starts again from zero and does not keep its remainder. It reaches 0.4
            // s at frame 2; if the 0.15 s above the limit were kept, frame 3 would reach 0.35 s
            // and be flagged too.
            EXPECT_EQ(keyFrames, (std::vector<int>{2, 4}));
        }
        // One match at a time: the stage's globals are shared.
        stage.reset();
        eng::AutoreleasePool::sharedPool()->clear();
    }
}

namespace {

class MatchScene : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        director = eng::Director::sharedDirector();
        scene = StageLayer::scene();
        ASSERT_NE(scene, nullptr);
        layer = dynamic_cast<StageLayer*>(scene->getChildren()->objectAtIndex(0));
        director->runWithScene(scene);
        // A frame of zero length lets the director take up the scene without moving any clock.
        director->stepFrame(0);
    }
    // The layer kind the scene that replaces the match holds, "" for none.
    std::string destination() const {
        // Looks at the scene waiting to come in, so it can be asked right after the notification,
        // before any frame of the fade has run.
        auto* fade = dynamic_cast<eng::TransitionFade*>(director->getNextScene());
        if (!fade || !fade->getInScene()) return "";
        eng::Ref* child = fade->getInScene()->getChildren()->objectAtIndex(0);
        if (dynamic_cast<MenuLayer*>(child)) return "menu";
        if (dynamic_cast<GameTypeLayer*>(child)) return "gametype";
        if (dynamic_cast<LobbyLayer*>(child)) return "lobby";
        return "?";
    }

    eng::Director* director = nullptr;
    eng::Scene* scene = nullptr;
    StageLayer* layer = nullptr;
};

}  // namespace

TEST_F(MatchScene, HiddenForTheFirstSecondAndClamped) {
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible());
    // onReady after 0.25 s starts the frame update.
    director->stepFrame(0.125);
    director->stepFrame(0.125);
    director->stepFrame(0.125);
    const float start = layer->getClock();
    const float stageStart = layer->getStage()->getClock();
    director->stepFrame(0.5);
    // A frame of 0.5 s counts as 0.25 s, and the stage must get the same shortened time as the
    // layer.
    EXPECT_FLOAT_EQ(layer->getClock() - start, 0.25f);
    EXPECT_FLOAT_EQ(layer->getStage()->getClock() - stageStart, 0.25f);
    // Visible on the first frame whose clock, before adding, is past 1 s.
    while (layer->getClock() <= 1.0f) {
        director->stepFrame(0.125);
        EXPECT_FALSE(layer->isVisible());
    }
    director->stepFrame(0.125);
    EXPECT_TRUE(layer->isVisible());
}

// The two notifications would lead to different places: in game type 4 "QuitGame" alone gives the
// game-type menu and status 1. The lobby and status 2 show that the first one won and the second
// changed nothing.
TEST_F(MatchScene, LeavesOnceOnTwoNotifications) {
    gameType = 4;
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->postNotification("EndedGame");
    centre->postNotification("QuitGame");
    EXPECT_TRUE(layer->isLeaving());
    EXPECT_EQ(postGameStatus, 2);
    EXPECT_EQ(destination(), "lobby");
}

// The kind of layer the running scene holds once no transition runs.
std::string shownScreen() {
    eng::Scene* running = eng::Director::sharedDirector()->getRunningScene();
    // While a fade runs the answer is empty, so a test that asks too early fails instead of seeing
    // a screen that is only half there.
    if (!running || running->isTransition() || !running->getChildren()) return "";
    eng::Ref* child = running->getChildren()->objectAtIndex(0);
    if (dynamic_cast<MenuLayer*>(child)) return "menu";
    if (dynamic_cast<GameTypeLayer*>(child)) return "gametype";
    if (dynamic_cast<LobbyLayer*>(child)) return "lobby";
    return "?";
}

TEST_F(MatchScene, EveryEndLeadsToAScreenWithAWayOut) {
    int exits = 0;
    // Only the second callback is given, and it counts the requests to close the game.
    kv2::natives::setDesktopActivity({nullptr, [&exits] { ++exits; }, nullptr});
    // A local-network match ends on the clock: the lobby, then the main menu.
    gameType = 3;
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("EndedGame");
    const auto settle = [this] {
        // 30 frames of 1/60 s are half a second, enough for a fade to finish.
        for (int i = 0; i < 30; ++i) director->stepFrame(1.0f / 60);
    };
    settle();
    ASSERT_EQ(shownScreen(), "lobby");
    // The fade is over: input reaches the new screen again.
    EXPECT_FALSE(eng::InputDispatcher::sharedInputDispatcher()->areTouchesSuspended());
    // The lobby's confirmed EXIT leads to the main menu.
    auto* lobbyLayer = dynamic_cast<LobbyLayer*>(
        eng::Director::sharedDirector()->getRunningScene()->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(lobbyLayer && lobbyLayer->getLobby());
    // Calls what follows the confirmation directly, so no dialog has to be opened and answered.
    lobbyLayer->getLobby()->onConfirmedExitGame();
    settle();
    ASSERT_EQ(shownScreen(), "menu");
    // The game-type menu goes back to the main menu; the main menu closes the game.
    director->replaceScene(GameTypeLayer::scene());
    settle();
    ASSERT_EQ(shownScreen(), "gametype");
    eng::InputDispatcher::sharedInputDispatcher()->backKey();
    // The second press arrives while the first is still being carried out. It must not count as a
    // press on the main menu, which is why no exit is expected below.
    eng::InputDispatcher::sharedInputDispatcher()->backKey();
    settle();
    ASSERT_EQ(shownScreen(), "menu");
    EXPECT_EQ(exits, 0);
    eng::InputDispatcher::sharedInputDispatcher()->backKey();
    EXPECT_EQ(exits, 1);
    // The callback refers to a local of this test, so it is taken out before that local is gone.
    kv2::natives::setDesktopActivity({});
}

TEST_F(MatchScene, ServerDisconnectionAlertsAndEndsAtTheMainMenu) {
    gameType = 4;
    // Boxes may already be open, so the new one is counted relative to this number.
    const int boxes = AMessageBox::getOpenBoxCount();
    eng::Array* texts = eng::Array::create();
    texts->addObject(eng::String::create("Server"));
    texts->addObject(eng::String::create("Kicked"));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("DisconnectedByServer", texts);
    EXPECT_EQ(AMessageBox::getOpenBoxCount(), boxes + 1);
    // The status is the same 2 as for a normal end in game type 4, but the way leads to the main
    // menu and not to the lobby.
    EXPECT_EQ(destination(), "menu");
    EXPECT_EQ(postGameStatus, 2);
    // The box joins the running scene on the next frame; close it.
    director->stepFrame(0.01);
    std::vector<AMessageBox*> shown;
    for (eng::Ref* child : *scene->getChildren())
        if (auto* box = dynamic_cast<AMessageBox*>(child)) shown.push_back(box);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->getMessageLabel() != nullptr, true);
    // The boxes were collected first and are closed only now, so the list of children does not
    // change while it is being walked.
    for (AMessageBox* box : shown) box->dismiss();
}

TEST_F(StageTest, DestinationByGameType) {
    // Of the types listed, only 4 leaves a status behind: 1 for quitting, 2 for ending, 3 for
    // completing. Type 5 shows that ending and completing are not the same: the first leads to the
    // main menu, the second to the lobby.
    const struct {
        const char* notification;
        int gameType;
        const char* destination;
        int status;
    } cases[] = {
        {"QuitGame", 0, "menu", 0},      {"QuitGame", 3, "gametype", 0},  {"QuitGame", 4, "gametype", 1},
        {"EndedGame", 1, "menu", 0},     {"EndedGame", 3, "lobby", 0},    {"EndedGame", 4, "lobby", 2},
        {"EndedGame", 5, "menu", 0},     {"CompleteGame", 0, "menu", 0},  {"CompleteGame", 2, "lobby", 0},
        {"CompleteGame", 4, "lobby", 3}, {"CompleteGame", 5, "lobby", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.notification << " in game type " << c.gameType);
        // Most cases expect 0, so a status left by the case before would be taken for a result of
        // this one.
        postGameStatus = 0;
        gameType = c.gameType;
        mapType = 1;
        eng::RefPtr<StageLayer> layer(StageLayer::create());
        ASSERT_TRUE(layer);
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(c.notification);
        auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::sharedDirector()->getNextScene());
        ASSERT_NE(fade, nullptr);
        eng::Ref* child = fade->getInScene()->getChildren()->objectAtIndex(0);
        const std::string kind = dynamic_cast<MenuLayer*>(child)       ? "menu"
                                 : dynamic_cast<GameTypeLayer*>(child) ? "gametype"
                                 : dynamic_cast<LobbyLayer*>(child)    ? "lobby"
                                                                       : "?";
        EXPECT_EQ(kind, c.destination);
        EXPECT_EQ(postGameStatus, c.status);
        layer.reset();
        // The pending fade belongs to the director. Dropping the director gives the next case a
        // new one, whose next scene can only come from its own notification.
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
}

// A failed set-up has to return null and also leave the world's globals null, since the next match
// uses the same ones.
TEST_F(StageTest, UnknownMapNameFailsTheStageCleanly) {
    mapType = 3;
    hostMapName = "No Such Map";
    EXPECT_EQ(StageLayer::create(), nullptr);
    EXPECT_EQ(mapManager, nullptr);
    EXPECT_EQ(worldLayer, nullptr);
    EXPECT_EQ(space, nullptr);
}
