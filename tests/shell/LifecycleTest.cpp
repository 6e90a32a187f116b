/*
 * Drives an AppDelegate through lock, stop, disconnect and resume events and checks what the
 * player and the stored settings are left with. LifecycleFixture installs a counting network fake,
 * starts the delegate and records two notifications; its run() turns one Step into the posted
 * notification, delegate call, wait or tap it stands for. One table-driven suite plays whole step
 * lists and checks the end state, while the director tests also look between steps. The last suite
 * calls the native entry points themselves, from the test's own thread or from a second one. Time
 * passes only when a test steps the director, so the waits are exact and quick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <thread>

#include "ShellFixture.h"
#include "engine/InputSimulator.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "jni/PlainNatives.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/StoredSettings.h"
#include "shell/app/AppDelegate.h"

namespace {

// endMatch only counts and does not reach the base class, so a match ended twice shows as 2 and
// the in-game flag the test set is not cleared by it. The online flag is the whole answer to
// onlineMatchExists, whatever the game type is.
class FakeNetwork : public NetworkManager {
  public:
    // Tests set this after the delegate has started, so the delegate always starts up with no
    // online match.
    bool online = false;
    int endMatches = 0;
    bool onlineMatchExists() const override { return online; }
    void endMatch() override { ++endMatches; }
};

// The waits are chosen around the grace period after a lock: 10 seconds still fall inside it and
// 16 lie beyond it. Wait1 really steps 1.5 seconds, long enough for the alert after a resume to be
// on the scene.
enum class Step { Lock, Unlock, Stop, Wait1, Wait10, Wait16, ConnectionLost, Disconnection, Press };

// One row of the table: the match state to set first, the steps to play, then what must be true at
// the end. The initialisers are positional, so a field added or moved here changes the meaning of
// each row below.
struct Sequence {
    const char* name;
    bool online;
    bool inGame;
    int gameType;
    std::vector<Step> steps;
    // Titles of the alerts pressed, in order, then those still open.
    std::vector<std::string> alerts;
    // Only EndedGame and QuitGame can appear here, in the order posted, because the fixture
    // observes no others.
    std::vector<std::string> notifications;
    int endMatches;
    int quitCount;
    bool resignedAfter;
};

// Test output names the sequence instead of dumping its bytes.
void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name << " (game type " << sequence.gameType << (sequence.online ? ", online" : "")
         << (sequence.inGame ? ", in a match" : "") << ")";
}

// Shared by the three suites below; it holds the fake, the delegate and the recorded results, and
// googletest builds a new one for each test, so counts and lists start empty.
class LifecycleFixture : public ShellFixture {
  protected:
    // The order matters: the base class first replaces the director, view and storage, then the
    // fake network goes in, and only then is the delegate created and run, so that its lookups
    // find the new objects.
    void SetUp() override {
        ShellFixture::SetUp();
        NetworkManager::setSharedNetworkManager(&network);
        // The sequences play inside a match whose stage opened its award cycle.
        ScoreKeeper::sharedScoreKeeper()->openAward();
        eng::GLView::sharedGLView()->setFrameSize(1280, 720);
        delegate = new AppDelegate();
        ASSERT_EQ(delegate->run(), 0);
        step();
        // Observing starts after the delegate's launch and first frame, so the lists hold only
        // what the steps cause. The lambda may keep the bare name pointer because string literals
        // live as long as the program.
        for (const char* name : {"EndedGame", "QuitGame"})
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(
                this, name, [this, name](eng::Ref*) { notifications.push_back(name); });
    }
    // Observers go first, as closing alerts or releasing the delegate could otherwise still write
    // into this fixture's list. The alerts are closed while the delegate is still held.
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        closeAllAlerts();
        eng::RefCounting::release(delegate);
        // The fake is a member and dies with the fixture, so the shared pointer must be dropped
        // before that.
        NetworkManager::setSharedNetworkManager(nullptr);
        ShellFixture::TearDown();
    }

    // A failed assertion in here returns from run() only; the test goes on with its next step and
    // is still reported as failed.
    void run(Step s) {
        auto* director = eng::Director::sharedDirector();
        auto* center = eng::NotificationCenter::sharedNotificationCenter();
        switch (s) {
            // Three parts in the native's order: the director is stopped and paused before OnWait
            // tells the app to resign.
            case Step::Lock:  // what the screen-lock native does
                director->stopAnimation();
                director->pause();
                center->postNotification("OnWait");
                break;
            case Step::Unlock:  // the engine's resume native
                delegate->applicationWillEnterForeground();
                break;
            case Step::Stop:
                center->postNotification("OnTerminate");
                break;
            case Step::Wait1:
                stepFor(1.5);
                break;
            case Step::Wait10:
                stepFor(10);
                break;
            case Step::Wait16:
                stepFor(16);
                break;
            case Step::ConnectionLost:
                center->postNotification("ConnectionLost");
                break;
            case Step::Disconnection:
                center->postNotification("Disconnection");
                break;
            case Step::Press: {
                // ConnectionLostWhileActive presses straight after the loss, so this single frame
                // is all the time its alert has to appear.
                step();
                const auto boxes = openAlerts();
                // back() on an empty vector is undefined, so the step ends here when no alert is
                // open.
                ASSERT_FALSE(boxes.empty());
                AMessageBox* box = boxes.back();
                // The title is noted before the tap, since the tap may close the box and take its
                // label along.
                pressed.push_back(box->getTitleLabel()->getString());
                // The button is found by its tag, 0, and not by its caption, so each press takes
                // the same choice whatever the alert says.
                auto* item = dynamic_cast<eng::MenuItem*>(box->getButtonMenu()->getChildByTag(0));
                const eng::Rect r = item->rect();
                // The item's rectangle is in the menu's own space while a tap is given in world
                // space, so its centre is converted through the menu first.
                eng::InputSimulator().tap(
                    box->getButtonMenu()->convertToWorldSpace({r.getMidX(), r.getMidY()}));
                break;
            }
        }
    }

    FakeNetwork network;
    // Holds the reference from new, which TearDown releases.
    AppDelegate* delegate = nullptr;
    std::vector<std::string> notifications;
    std::vector<std::string> pressed;
};

class LifecycleTest : public LifecycleFixture, public ::testing::WithParamInterface<Sequence> {};

// The state is set before the first step because the handlers decide by it. Alerts are gathered as
// the pressed titles followed by those still open, so a box that stayed open after its press would
// be listed twice and fail the comparison.
TEST_P(LifecycleTest, GivesTheAlertsAndNotificationsOfTheSequence) {
    const Sequence& seq = GetParam();
    network.online = seq.online;
    network.setInGame(seq.inGame);
    gameType = seq.gameType;
    for (Step s : seq.steps) run(s);
    step();
    std::vector<std::string> alerts = pressed;
    for (AMessageBox* box : openAlerts()) alerts.push_back(box->getTitleLabel()->getString());
    EXPECT_EQ(alerts, seq.alerts);
    EXPECT_EQ(notifications, seq.notifications);
    EXPECT_EQ(network.endMatches, seq.endMatches);
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), seq.quitCount);
    EXPECT_EQ(delegate->isResignedActive(), seq.resignedAfter);
    // The flag is set between a stop and the return, as the director test below shows; the table's
    // stop rows all unlock afterwards, so it must be down again at the end.
    EXPECT_FALSE(delegate->isEndedByBackground());
}

using S = Step;
const char* const kLost = "Connection Lost";
const char* const kClosed = "Online Connection Closed";

// The rows come in pairs that differ in one condition. A lock left after 10 seconds keeps the
// match, after 16 it costs a quit; a stop counts in game type 4 but not in 3; a Disconnection
// matters in type 3 during a match, not in type 4 or outside one. The rows with 2 endMatch calls
// also press the closing alert; the call-order suite, which presses nothing, expects 1. Row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LifecycleTest,
    ::testing::Values(
        Sequence{
            "LockWithoutOnlineMatch", false, false, 0, {S::Lock, S::Wait16, S::Unlock}, {}, {}, 0, 0, false},
        Sequence{
            "LockStaysResignedUntilUnlock", true, true, 4, {S::Lock, S::Lock, S::Wait10}, {}, {}, 0, 0, true},
        Sequence{"UnlockWithinGraceKeepsTheMatch",
                 true,
                 true,
                 4,
                 {S::Lock, S::Wait10, S::Unlock, S::Wait16},
                 {},
                 {},
                 0,
                 0,
                 false},
        Sequence{"UnlockAfterGraceEndsTheMatch",
                 true,
                 true,
                 4,
                 {S::Lock, S::Wait16, S::Unlock, S::Wait1, S::Press},
                 {kClosed},
                 {"QuitGame"},
                 2,
                 1,
                 false},
        Sequence{"ConnectionLostWhileResigned",
                 true,
                 true,
                 4,
                 {S::Lock, S::ConnectionLost, S::Wait1, S::Unlock, S::Press},
                 {kLost},
                 {"EndedGame"},
                 1,
                 0,
                 false},
        Sequence{"ConnectionLostWhileActive",
                 true,
                 true,
                 4,
                 {S::ConnectionLost, S::Press},
                 {kLost},
                 {"EndedGame"},
                 1,
                 0,
                 false},
        Sequence{"StopDuringOnlineMatch",
                 true,
                 true,
                 4,
                 {S::Stop, S::Unlock, S::Wait1, S::Press},
                 {kClosed},
                 {"QuitGame"},
                 2,
                 1,
                 false},
        Sequence{
            "StopOutsideOnlineMatch", true, true, 3, {S::Stop, S::Unlock, S::Wait1}, {}, {}, 0, 0, false},
        Sequence{"DisconnectionInLocalMatch",
                 false,
                 true,
                 3,
                 {S::Disconnection, S::Press},
                 {kLost},
                 {"EndedGame"},
                 1,
                 0,
                 false},
        Sequence{"DisconnectionElsewhereIgnored",
                 false,
                 true,
                 4,
                 {S::Disconnection, S::Wait1},
                 {},
                 {},
                 0,
                 0,
                 false},
        Sequence{"DisconnectionOutsideAGameIgnored",
                 false,
                 false,
                 3,
                 {S::Disconnection, S::Wait1},
                 {},
                 {},
                 0,
                 0,
                 false}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// For checks between steps, which the table cannot make because it looks only at the end.
class LifecycleDirectorTest : public LifecycleFixture {};

TEST_F(LifecycleDirectorTest, StopPausesTheDirectorAndForegroundResumesIt) {
    network.online = true;
    network.setInGame(true);
    gameType = 4;
    run(Step::Stop);
    EXPECT_TRUE(eng::Director::sharedDirector()->isPaused());
    EXPECT_FALSE(eng::Director::sharedDirector()->isAnimating());
    EXPECT_TRUE(delegate->isEndedByBackground());
    // The penalty is applied once; a settled award takes none.
    StoredSettings::setInt(settings::kQuitCount, 0);
    // With the count back at zero, a second penalty taken on the return would show as a nonzero
    // value below.
    run(Step::Unlock);
    EXPECT_FALSE(eng::Director::sharedDirector()->isPaused());
    EXPECT_TRUE(eng::Director::sharedDirector()->isAnimating());
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 0);
    run(Step::Wait1);
    EXPECT_EQ(openAlerts().size(), 1u);
}

// The fake stays offline throughout, so the game type alone decides: type 3 leaves the quit count
// at 0, type 4 raises it to 1. The match is ended both times, which gives the 2 at the end.
TEST_F(LifecycleDirectorTest, TerminationPenalisesOnlyOnlineMatches) {
    network.setInGame(true);
    gameType = 3;
    delegate->applicationWillTerminate();
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 0);
    gameType = 4;
    delegate->applicationWillTerminate();
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), 1);
    EXPECT_EQ(network.endMatches, 2);
}

// The activity calls its natives on its own threads, the renderer on the
// engine's: whichever comes first, the work runs in the order of the calls.
enum class By { Activity, Renderer };
// A plain function pointer, so only natives without arguments or a result fit, and the same call
// can be handed to std::thread or made directly.
struct NativeCall {
    By by;
    void (*native)();
};

struct CallOrder {
    const char* name;
    std::vector<NativeCall> calls;
    // Time to step after the last call: 16 seconds outlast the grace period, so a match wrongly
    // ended late would be seen.
    double secondsAfter;
    std::vector<std::string> alerts;
    int endMatches;
    int quitCount;
};

void PrintTo(const CallOrder& order, std::ostream* out) {
    *out << order.name;
}

// The bool of the pair says whether the activity's calls come from a thread of their own; renderer
// calls stay on the test's thread either way.
class LifecycleCallOrderTest : public LifecycleFixture,
                               public ::testing::WithParamInterface<std::tuple<CallOrder, bool>> {};

TEST_P(LifecycleCallOrderTest, WorkRunsInTheOrderOfTheCalls) {
    const auto& [order, activityOnItsOwnThread] = GetParam();
    network.online = true;
    network.setInGame(true);
    gameType = 4;
    for (const NativeCall& call : order.calls) {
        // Each thread is joined before the next call, so calls never overlap and keep the table's
        // order; only the thread they come from varies. No frame runs in between, so work a native
        // leaves for the engine's loop is still waiting when the resume arrives.
        if (call.by == By::Activity && activityOnItsOwnThread)
            std::thread(call.native).join();
        else
            call.native();
    }
    stepFor(order.secondsAfter);
    auto* director = eng::Director::sharedDirector();
    // Each order ends with a resume, so the app must be running again whatever came before.
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(delegate->isResignedActive());
    std::vector<std::string> alerts;
    for (AMessageBox* box : openAlerts()) alerts.push_back(box->getTitleLabel()->getString());
    EXPECT_EQ(alerts, order.alerts);
    EXPECT_EQ(network.endMatches, order.endMatches);
    EXPECT_EQ(StoredSettings::getInt(settings::kQuitCount), order.quitCount);
}

namespace natives = kv2::natives;
using B = By;

// Three orders times two threadings make six tests, and both threadings must give the same
// results.
INSTANTIATE_TEST_SUITE_P(
    Calls, LifecycleCallOrderTest,
    ::testing::Combine(::testing::Values(
                           // The grace period is cancelled too: nothing ends the match later.
                           CallOrder{"ScreenLockThenResume",
                                     {{B::Activity, natives::onActivityPaused},
                                      {B::Activity, natives::onActivityPausedDueToScreenLock},
                                      {B::Renderer, natives::rendererResume},
                                      {B::Activity, natives::onActivityResumed}},
                                     16,
                                     {},
                                     0,
                                     0},
                           CallOrder{"PauseWillStopStoppedThenResume",
                                     {{B::Activity, natives::onActivityPaused},
                                      {B::Renderer, natives::rendererPause},
                                      {B::Activity, natives::onActivityWillStop},
                                      {B::Activity, natives::onActivityStopped},
                                      {B::Renderer, natives::rendererResume},
                                      {B::Activity, natives::onActivityResumed}},
                                     1.5,
                                     {kClosed},
                                     1,
                                     1},
                           // A reset after the penalty leaves no count.
                           CallOrder{"WillStopThenResetInterstitial",
                                     {{B::Activity, natives::onActivityWillStop},
                                      {B::Activity, natives::resetInterstitial},
                                      {B::Renderer, natives::rendererResume}},
                                     1.5,
                                     {kClosed},
                                     1,
                                     0}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<CallOrder, bool>>& info) {
        // The suffix keeps the two runs of one order apart, as test names must differ.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "FromTheActivityThread" : "AllOnTheEngineThread");
    });

}  // namespace
