#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "DesktopControls.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputDispatcher.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/Touch.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreScreen.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/WorldGlobals.h"
#include "world/match/Match.h"

namespace {

SDL_Event keyEvent(SDL_Keycode key, bool down, bool shift = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    return event;
}

class DesktopControlsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
    }
    // Both see each event, the controls first, as the host sends them.
    void send(const SDL_Event& event) {
        controls.handleEvent(event);
        desktop.handleEvent(event);
    }
    // A deathmatch HUD on the small screen, drawn from the test assets.
    static void smallMatchScreen() {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        gameType = 3;
        screenSize = eng::Size(480, 320);
        LEFT_PAD = eng::Point(75, 75);
        RIGHT_PAD = eng::Point(405, 75);
    }
    eng::DesktopInput desktop;
    DesktopControls controls{desktop};
};

TEST_F(DesktopControlsTest, MovementKeysHoldAVirtualTouchOnTheMoveStick) {
    gameType = 3;
    LEFT_PAD = eng::Point(75, 75);
    RIGHT_PAD = eng::Point(405, 75);
    eng::RefPtr<Joypad> joypad(Joypad::create());
    controls.setJoypad(joypad.get());
    auto* input = eng::InputDispatcher::sharedInputDispatcher();
    send(keyEvent(SDLK_d, true));
    ASSERT_TRUE(controls.areKeysBound());
    eng::Touch* touch = input->getActiveTouch(DesktopControls::kMoveTouch);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->getLocation() == eng::Point(75 + 60, 75));
    send(keyEvent(SDLK_UP, true));
    touch = input->getActiveTouch(DesktopControls::kMoveTouch);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->getLocation() == eng::Point(75 + 60, 75 + 90));
    // The touch begins at the centre, so the joypad owns it; the knob stops at
    // its radius, steeper than 45 degrees: up with a side key still jumps
    // (and thrusts in the air), which needs a stick above 0.75.
    ASSERT_TRUE(joypad->touchBeganHandler(joypad->getMoveCentre(), DesktopControls::kMoveTouch));
    joypad->touchMoveHandler(touch->getLocation(), DesktopControls::kMoveTouch);
    joypad->updateStep(1 / 60.0f);
    EXPECT_GT(joypad->getYOffset(), 0.75f);
    EXPECT_GT(joypad->getXOffset(), 0.5f);
    EXPECT_NEAR(std::hypot(joypad->getXOffset(), joypad->getYOffset()), 1.0f, 0.05f);
    send(keyEvent(SDLK_d, false));
    touch = input->getActiveTouch(DesktopControls::kMoveTouch);
    ASSERT_NE(touch, nullptr);
    joypad->touchMoveHandler(touch->getLocation(), DesktopControls::kMoveTouch);
    joypad->updateStep(1 / 60.0f);
    EXPECT_NEAR(joypad->getYOffset(), 1.0f, 0.05f);  // up alone: straight up, full
    EXPECT_NEAR(joypad->getXOffset(), 0.0f, 0.05f);
    send(keyEvent(SDLK_d, false));
    send(keyEvent(SDLK_UP, false));
    EXPECT_EQ(input->getActiveTouch(DesktopControls::kMoveTouch), nullptr);
    // Outside a match the keys go back to the desktop mapper's own use.
    controls.setJoypad(nullptr);
    send(keyEvent(SDLK_d, true));
    EXPECT_FALSE(controls.areKeysBound());
    EXPECT_EQ(input->getActiveTouch(DesktopControls::kMoveTouch), nullptr);
}

TEST_F(DesktopControlsTest, TheAimTouchPointsFromTheSoldierToTheMouse) {
    const eng::Point centre(405, 75), soldier(240, 145);
    struct Case {
        eng::Point mouse;
        bool firing;
        eng::Point expected;
    };
    const Case cases[] = {
        {{340, 145}, false, {425, 75}},  // aiming inside the radius of 40: no fire
        {{340, 145}, true, {470, 75}},   // past it (40 + 25), inside the capture circle of 90
        {{240, 45}, true, {405, 10}},
        {{240, 145}, false, {425, 75}},  // on the soldier: aims ahead
    };
    for (const Case& c : cases) {
        const eng::Point p = DesktopControls::aimTouchPoint(centre, 40, soldier, c.mouse, c.firing);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_EQ(p.distance(centre) > 40, c.firing);
        EXPECT_LT(p.distance(centre), Joypad::kCaptureRadius);
    }
}

TEST_F(DesktopControlsTest, EachButtonHasAKeyThatPressesItOnlyWhileItIsShown) {
    // The table: every HUD button has a key, and shift matters only for E.
    const struct {
        SDL_Keycode key;
        bool shift;
        HudButton first;
    } table[] = {
        {SDLK_f, false, HudButton::Melee},        {SDLK_g, false, HudButton::Grenade},
        {SDLK_e, false, HudButton::PickUp},       {SDLK_e, true, HudButton::DualPickUp},
        {SDLK_q, false, HudButton::WeaponSwitch}, {SDLK_c, false, HudButton::GrenadeSwitch},
        {SDLK_r, false, HudButton::Reload},       {SDLK_z, false, HudButton::Zoom},
        {SDLK_TAB, false, HudButton::Menu},       {SDLK_v, false, HudButton::SwitchView},
        {SDLK_r, true, HudButton::Reload},
    };
    for (const auto& row : table) {
        const DesktopControls::ButtonKey* entry = DesktopControls::buttonKeyFor(row.key, row.shift);
        ASSERT_NE(entry, nullptr) << SDL_GetKeyName(row.key);
        EXPECT_EQ(entry->buttons[0], row.first) << SDL_GetKeyName(row.key);
    }
    EXPECT_EQ(DesktopControls::buttonKeyFor(SDLK_x, false), nullptr);
    std::map<HudButton, int> keys;
    for (const auto& entry : DesktopControls::kButtonKeys)
        for (HudButton button : entry.buttons) ++keys[button];
    EXPECT_EQ(keys.size(), static_cast<size_t>(kHudButtonCount)) << "a button without a key";

    eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
    files->setAssetRoot(KV2_TEST_ASSETS);
    files->setResourceDirectory("sd");
    gameType = 3;
    screenSize = eng::Size(480, 320);
    eng::RefPtr<HUD> hud(HUD::create());
    ASSERT_TRUE(hud);
    controls.setHud(hud.get());
    std::map<std::string, int> posted;
    std::string pickedUp = "none";
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    for (const char* name : {"SwitchView", "ZoomPressed"})
        centre->addObserver(this, name, [&posted, name](eng::Ref*) { ++posted[name]; });
    centre->addObserver(this, "WeaponPickUp",
                        [&pickedUp](eng::Ref* o) { pickedUp = static_cast<eng::String*>(o)->getCString(); });

    // In the fight layout: the spectator's keys and hidden buttons do nothing.
    send(keyEvent(SDLK_v, true));
    send(keyEvent(SDLK_v, false));
    EXPECT_EQ(posted["SwitchView"], 0);
    send(keyEvent(SDLK_e, true));
    EXPECT_EQ(pickedUp, "none");
    // A rifle at his feet: E takes it, Shift+E has no second-hand offer to press.
    eng::RefPtr<Weapon> rifle(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47));
    hud->weaponProxyStart(rifle.get());
    send(keyEvent(SDLK_e, true, true));
    EXPECT_EQ(pickedUp, "none");
    send(keyEvent(SDLK_e, true));
    EXPECT_EQ(pickedUp, "");
    // Tab opens the scoreboard.
    send(keyEvent(SDLK_TAB, true));
    EXPECT_TRUE(hud->getScoreScreen()->isShown());
    send(keyEvent(SDLK_TAB, false));

    // The spectator layout: Z presses the spectator's zoom, V switches the view.
    hud->hideControls();
    send(keyEvent(SDLK_z, true));
    EXPECT_EQ(posted["ZoomPressed"], 1);
    send(keyEvent(SDLK_v, true));
    EXPECT_EQ(posted["SwitchView"], 1);
    // The pick-up button went with the fight menu.
    pickedUp = "none";
    hud->weaponProxyStart(rifle.get());
    send(keyEvent(SDLK_e, true));
    EXPECT_EQ(pickedUp, "none");
    centre->removeAllObservers(this);
    controls.setHud(nullptr);
}

}  // namespace

namespace {

SDL_Event leftButton(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

TEST_F(DesktopControlsTest, ALeftClickFiresWhereverItIsPressedExceptOnAButtonOrAnOpenPanel) {
    smallMatchScreen();
    eng::RefPtr<HUD> hud(HUD::create());
    ASSERT_TRUE(hud);
    const eng::Point melee = hud->getButton(HudButton::Melee)
                                 ->getParent()
                                 ->convertToWorldSpace(hud->getButton(HudButton::Melee)->getPosition());
    enum class Panel { None, Scores, Chat };
    const struct {
        const char* what;
        eng::Point at;
        Panel panel;
        DesktopControls::Click click;
    } table[] = {
        {"on the move stick", {85, 155}, Panel::None, DesktopControls::Click::Fire},
        {"on the move stick's centre", {75, 75}, Panel::None, DesktopControls::Click::Fire},
        {"in the open field", {240, 200}, Panel::None, DesktopControls::Click::Fire},
        {"on the aim stick", {405, 75}, Panel::None, DesktopControls::Click::Fire},
        {"on the melee button", melee, Panel::None, DesktopControls::Click::Touch},
        {"on the move stick with the scoreboard up", {85, 155}, Panel::Scores, DesktopControls::Click::Touch},
        {"in the field while chatting", {240, 200}, Panel::Chat, DesktopControls::Click::Touch},
    };
    for (const auto& row : table) {
        hud->getScoreScreen()->showScreen(row.panel == Panel::Scores, true);
        hud->chatOpen = row.panel == Panel::Chat;
        EXPECT_EQ(DesktopControls::clickAt(hud.get(), row.at), row.click) << row.what;
    }
    hud->getScoreScreen()->showScreen(false, false);
    hud->chatOpen = false;

    // Routed as the host routes it: a fire click, down and up, never reaches the
    // screen as a touch, so the move stick is not taken.
    eng::RefPtr<Joypad> joypad(Joypad::create());
    controls.setJoypad(joypad.get());
    controls.setHud(hud.get());
    auto* input = eng::InputDispatcher::sharedInputDispatcher();
    const auto route = [this](const SDL_Event& event) {
        if (!controls.handleEvent(event)) desktop.handleEvent(event);
    };
    // Without a window the view is the design, upside down.
    const float height = eng::Director::sharedDirector()->getWinSize().height;
    const auto toView = [height](const eng::Point& p) { return eng::Point(p.x, height - p.y); };
    const eng::Point view = toView(eng::Point(85, 155));
    route(leftButton(true, static_cast<int>(view.x), static_cast<int>(view.y)));
    EXPECT_EQ(input->getActiveTouch(eng::DesktopInput::kMouseTouch), nullptr);
    route(leftButton(false, static_cast<int>(view.x), static_cast<int>(view.y)));
    EXPECT_EQ(input->getActiveTouch(eng::DesktopInput::kMouseTouch), nullptr);
    // A click on a button goes on as a touch.
    const eng::Point button = toView(melee);
    route(leftButton(true, static_cast<int>(button.x), static_cast<int>(button.y)));
    EXPECT_NE(input->getActiveTouch(eng::DesktopInput::kMouseTouch), nullptr);
    route(leftButton(false, static_cast<int>(button.x), static_cast<int>(button.y)));
    controls.setHud(nullptr);
}

}  // namespace

namespace {

// A match with its soldier and HUD, the controls steering its joypad.
class DesktopControlsInAMatch : public DesktopControlsTest {
  protected:
    void SetUp() override {
        smallMatchScreen();
        match = std::make_unique<Match>();
        match->createLayers();
        match->createPhysics();
        match->createSoldiers();
        ASSERT_TRUE(hostSoldier && worldLayer);
        hud = HUD::create();
        ASSERT_TRUE(hud);
        controls.setHud(hud.get());
        joypad = Joypad::create();
        controls.setJoypad(joypad.get());
    }
    void TearDown() override {
        controls.setJoypad(nullptr);
        controls.setHud(nullptr);
        joypad.reset();
        hud.reset();
        match.reset();
        DesktopControlsTest::TearDown();
    }
    static eng::Point soldierOnScreen() {
        const cpVect body = hostSoldier->getBodyPosition();
        return worldLayer->convertToWorldSpace(
            eng::Point(static_cast<float>(body.x), static_cast<float>(body.y)));
    }
    eng::Point expectedAim(const eng::Point& mouse, bool firing) const {
        return DesktopControls::aimTouchPoint(joypad->getAimCentre(),
                                              static_cast<float>(joypad->getAimRadius()), soldierOnScreen(),
                                              mouse, firing);
    }
    // The window's view of a design point, upside down without a window.
    static SDL_Event button(bool down, const eng::Point& at) {
        const float height = eng::Director::sharedDirector()->getWinSize().height;
        return leftButton(down, static_cast<int>(at.x), static_cast<int>(height - at.y));
    }
    static SDL_Event motion(const eng::Point& at) {
        const float height = eng::Director::sharedDirector()->getWinSize().height;
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(height - at.y);
        return event;
    }
    static SDL_Event focusLost() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        return event;
    }
    // Routed as the host routes it: the controls first, the mapper unless they used it up.
    void route(const SDL_Event& event) {
        if (!controls.handleEvent(event)) desktop.handleEvent(event);
    }

    std::unique_ptr<Match> match;
    eng::RefPtr<HUD> hud;
    eng::RefPtr<Joypad> joypad;
};

TEST_F(DesktopControlsInAMatch, AHeldButtonKeepsAimingAtTheRestingMouseWhileTheSoldierMoves) {
    auto* input = eng::InputDispatcher::sharedInputDispatcher();
    cpBodySetPosition(hostSoldier->getBody(), cpv(200, 100));
    // The button goes down over a target to the soldier's right and the mouse rests there.
    const eng::Point mouse(400, 100);
    controls.handleEvent(button(true, mouse));
    eng::Touch* aim = input->getActiveTouch(DesktopControls::kAimTouch);
    ASSERT_NE(aim, nullptr);
    EXPECT_LT(aim->getLocation().distance(expectedAim(mouse, true)), 0.5f);
    // The soldier rises 150 points; before the next frame the aim turns down towards the mouse.
    cpBodySetPosition(hostSoldier->getBody(), cpv(200, 250));
    const eng::Point before = aim->getLocation();
    controls.frameStep();
    aim = input->getActiveTouch(DesktopControls::kAimTouch);
    ASSERT_NE(aim, nullptr);
    EXPECT_LT(aim->getLocation().distance(expectedAim(mouse, true)), 0.5f);
    EXPECT_LT(aim->getLocation().y, before.y - 10);
    controls.handleEvent(button(false, mouse));
}

// The window losing focus (another window clicked) cancels every touch; back
// in the window the mouse aims and fires again, and a button that was held
// when focus went fires no more.
TEST_F(DesktopControlsInAMatch, TheMouseAimsAndFiresAgainAfterTheWindowLostFocus) {
    auto* input = eng::InputDispatcher::sharedInputDispatcher();
    cpBodySetPosition(hostSoldier->getBody(), cpv(200, 100));
    const eng::Point target(400, 100), elsewhere(200, 250);
    route(button(true, target));
    ASSERT_NE(input->getActiveTouch(DesktopControls::kAimTouch), nullptr);
    route(focusLost());
    EXPECT_EQ(input->getActiveTouch(DesktopControls::kAimTouch), nullptr);

    // Back in the window, the pointer moves: it aims, inside the radius.
    route(motion(elsewhere));
    eng::Touch* aim = input->getActiveTouch(DesktopControls::kAimTouch);
    ASSERT_NE(aim, nullptr) << "the mouse no longer aims";
    EXPECT_LT(aim->getLocation().distance(expectedAim(elsewhere, false)), 0.5f);
    controls.frameStep();
    aim = input->getActiveTouch(DesktopControls::kAimTouch);
    ASSERT_NE(aim, nullptr);
    EXPECT_LT(aim->getLocation().distance(expectedAim(elsewhere, false)), 0.5f);

    // A press fires again, and its release is the controls' own.
    route(button(true, target));
    aim = input->getActiveTouch(DesktopControls::kAimTouch);
    ASSERT_NE(aim, nullptr);
    EXPECT_LT(aim->getLocation().distance(expectedAim(target, true)), 0.5f);
    EXPECT_EQ(input->getActiveTouch(eng::DesktopInput::kMouseTouch), nullptr);
    route(button(false, target));
    EXPECT_EQ(input->getActiveTouch(eng::DesktopInput::kMouseTouch), nullptr);
}

}  // namespace
