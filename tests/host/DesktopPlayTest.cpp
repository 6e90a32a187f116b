// Keys steer the local soldier of a running match through the host's input
// routing, as on the --map/--mode path: the game launched through the
// natives, the match opened, frames stepped on the manual clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "InputRouter.h"
#include "LibraryNatives.h"
#include "LifecycleDriver.h"
#include "MatchOpener.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "modes/SurvivalStage.h"
#include "modes/screens/HUD.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"
#include "world/match/StageLayer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class DesktopPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        lifecycle.start(960, 640);
        step(0.5);
    }
    void TearDown() override {
        lifecycle.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static void step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            eng::Director::sharedDirector()->stepFrame(kFrame);
    }
    // Through SDL's queue, as the window loop reads it.
    void press(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event read;
        while (SDL_PollEvent(&read)) router.handleEvent(read);
    }
    void mouse(bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event read;
        while (SDL_PollEvent(&read)) router.handleEvent(read);
    }
    static double soldierX() { return hostSoldier ? hostSoldier->getBodyPosition().x : 0; }
    // The stage of the running match scene.
    static Stage* runningStage() {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene) return nullptr;
        for (size_t i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* layer = dynamic_cast<StageLayer*>(scene->getChildren()->objectAtIndex(i)))
                return layer->getStage();
        return nullptr;
    }

    host::LibraryNatives natives;
    host::LifecycleDriver lifecycle{natives};
    host::InputRouter router;
};

TEST_F(DesktopPlayTest, MovementKeysWalkTheLocalSoldierOnlyInAMatch) {
    // On the title screen the arrows tilt and nothing is bound.
    press(SDLK_LEFT, true);
    press(SDLK_LEFT, false);
    EXPECT_FALSE(router.desktopControls().areKeysBound());
    EXPECT_FLOAT_EQ(router.desktopInput().getTilt().x, -0.1f);

    std::string error;
    ASSERT_TRUE(host::MatchOpener::open("Outpost", 3, error)) << error;
    // Past the hidden first second; the soldier lands.
    step(1.5);
    ASSERT_NE(hostSoldier, nullptr);

    const struct {
        SDL_Keycode key;
        double direction;
    } cases[] = {{SDLK_d, 1}, {SDLK_LEFT, -1}, {SDLK_RIGHT, 1}, {SDLK_a, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        const double before = soldierX();
        press(c.key, true);
        EXPECT_TRUE(router.desktopControls().areKeysBound());
        step(0.75);
        press(c.key, false);
        EXPECT_GT((soldierX() - before) * c.direction, 30.0);
        // Released, he comes to a stop.
        step(0.75);
        const double stopped = soldierX();
        step(0.25);
        EXPECT_NEAR(soldierX(), stopped, 2.0);
    }
    // Bound to the sticks in the match, the arrows no longer tilt.
    EXPECT_FLOAT_EQ(router.desktopInput().getTilt().x, -0.1f);
}

TEST_F(DesktopPlayTest, APlayerTakesAGunFiresItEmptyReloadsDiesAndRespawns) {
    std::string error;
    ASSERT_TRUE(host::MatchOpener::open("Outpost", 3, error)) << error;
    step(1.5);
    ASSERT_NE(hostSoldier, nullptr);
    // The spawn loadout: a gun in the hand, the backup pistol carried.
    ASSERT_NE(hostSoldier->getPrimaryWeapon(), nullptr);
    EXPECT_EQ(hostSoldier->getSecondaryWeapon()->getType(), ItemType::Deagle);

    // A rifle lies at his feet and is offered; E takes it.
    eng::RefPtr<Weapon> rifle(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47));
    rifle->setHostID(hostSoldier->getPeerID());
    const cpVect at = hostSoldier->getBodyPosition();
    rifle->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("WeaponCreate", rifle.get());
    step(0.1);
    press(SDLK_e, true);
    press(SDLK_e, false);
    ASSERT_EQ(hostSoldier->getPrimaryWeapon(), rifle.get());
    // Nothing is offered any more, so E takes nothing else.
    Weapon* backup = hostSoldier->getSecondaryWeapon();
    press(SDLK_e, true);
    press(SDLK_e, false);
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), rifle.get());
    EXPECT_EQ(hostSoldier->getSecondaryWeapon(), backup);
    // A full clip hides the reload button, so R does nothing.
    rifle->setClip(rifle->getClipCapacity());
    step(0.1);
    press(SDLK_r, true);
    press(SDLK_r, false);
    EXPECT_FALSE(rifle->isReloading());

    // The button held fires the clip empty; the last round starts the reload.
    rifle->setClip(4);
    rifle->setAmmo(40);
    mouse(true, 800, 320);
    for (int i = 0; i < 120 && rifle->getClip() > 0; ++i) step(kFrame);
    mouse(false, 800, 320);
    EXPECT_EQ(rifle->getClip(), 0);
    EXPECT_TRUE(rifle->isReloading());
    step(rifle->getReloadTime() + 0.2);
    EXPECT_FALSE(rifle->isReloading());
    EXPECT_EQ(rifle->getClip(), std::min(40, rifle->getClipCapacity()));
    // R reloads a clip that is not full.
    mouse(true, 800, 320);
    step(0.3);
    mouse(false, 800, 320);
    ASSERT_LT(rifle->getClip(), rifle->getClipCapacity());
    press(SDLK_r, true);
    press(SDLK_r, false);
    EXPECT_TRUE(rifle->isReloading());

    // Killed, he drops everything and comes back 9 s later with a fresh loadout.
    hostSoldier->addDamage(500, "someone", 7, false);
    step(0.1);
    EXPECT_TRUE(hostSoldier->isDead());
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), nullptr);
    ASSERT_NE(soldierManager, nullptr);
    EXPECT_TRUE(soldierManager->isRespawning());
    step(8.5);
    EXPECT_TRUE(hostSoldier->isDead());
    step(0.7);
    EXPECT_FALSE(hostSoldier->isDead());
    EXPECT_EQ(hostSoldier->getHP(), 100);
    EXPECT_NE(hostSoldier->getPrimaryWeapon(), nullptr);
}

TEST_F(DesktopPlayTest, SurvivalPlaysTheIntroductionThenDroneWavesWithTheSergeant) {
    std::string error;
    ASSERT_TRUE(host::MatchOpener::open("", 1, error)) << error;
    step(1.5);
    auto* stage = dynamic_cast<SurvivalStage*>(runningStage());
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->getSarge(), nullptr);
    EXPECT_EQ(soldierManager->lives, SurvivalStage::kLives);
    // The sergeant comes over; the player walks the rest of the way to him.
    step(6);
    const auto apart = [stage] {
        return cpvdist(stage->getSarge()->getBodyPosition(), hostSoldier->getBodyPosition());
    };
    const SDL_Keycode towards = stage->getSarge()->getBodyPosition().x > soldierX() ? SDLK_d : SDLK_a;
    press(towards, true);
    for (int i = 0; i < 20 * 60 && apart() > 120; ++i) step(kFrame);
    press(towards, false);
    // He speaks his three lines and the waves begin.
    for (int i = 0; i < 20 * 60 && stage->getLessonStep() < SurvivalStage::kRoundsStep; ++i) step(kFrame);
    ASSERT_EQ(stage->getLessonStep(), SurvivalStage::kRoundsStep);
    EXPECT_LT(cpvdist(stage->getSarge()->getBodyPosition(), hostSoldier->getBodyPosition()), 400);
    EXPECT_GT(activeEnemies->count(), 0u);
    // Spawn attempts keep coming, one every 8 s at first.
    int attempts = 0;
    for (int i = 0; i < 17 * 60; ++i) {
        const float before = stage->getWaves().getSpawnTimer();
        step(kFrame);
        if (stage->getWaves().getSpawnTimer() < before) ++attempts;
    }
    EXPECT_EQ(attempts, 2);
    EXPECT_GT(activeEnemies->count(), 0u);
}

TEST_F(DesktopPlayTest, ClicksOnTheHudsButtonsPressThemWithoutFiring) {
    std::string error;
    ASSERT_TRUE(host::MatchOpener::open("Outpost", 3, error)) << error;
    step(1.5);
    ASSERT_NE(hostSoldier, nullptr);
    Weapon* primary = hostSoldier->getPrimaryWeapon();
    Weapon* backup = hostSoldier->getSecondaryWeapon();
    ASSERT_NE(primary, nullptr);
    ASSERT_NE(backup, nullptr);
    const int clip = backup->getClip();
    // The weapon switch area sits over the ammo meter's weapon icon, at
    // (w/2 + 95, h - 25) in design points; the window shows them twice as big.
    const int x = static_cast<int>((screenSize.width / 2 + 95) * 2);
    const int y = static_cast<int>(25 * 2);
    mouse(true, x, y);
    step(0.2);
    mouse(false, x, y);
    step(0.1);
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), backup);
    EXPECT_EQ(backup->getClip(), clip) << "the click fired";
    // Q presses the same button.
    press(SDLK_q, true);
    press(SDLK_q, false);
    step(0.1);
    EXPECT_EQ(hostSoldier->getPrimaryWeapon(), primary);
}

}  // namespace
