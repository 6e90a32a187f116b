// The guns' fire cycles under the manual clock: fire interval, clip and
// automatic reload, dry fire, the replay of a remote player's shots by count
// (also across the wrap of the 8-bit count), bursts, spin-up, flash, casings
// and the placements' facing.
#include <gtest/gtest.h>

#include <vector>

#include "WeaponTestSupport.h"
#include "engine/Sprite.h"
#include "weapons/Firearm.h"
#include "weapons/M16.h"
#include "weapons/MINIGUN.h"
#include "weapons/WeaponFactory.h"

namespace {

using weapontest::FireRecorder;
using weapontest::kFrame;
using weapontest::RecordingDelegate;

// Gives the tests a gun wired to a delegate that collects its shots and a recorder that counts its
// posts. Time advances only through the frames a test runs.
class FirearmCycle : public weapontest::WeaponTest {
  protected:
    template <class T = Firearm>
    T* gun(ItemType type) {
        auto* weapon = dynamic_cast<T*>(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type));
        // An ASSERT can't be used here, since it returns without a value and this function has a
        // result.
        EXPECT_NE(weapon, nullptr);
        held.emplace_back(weapon);
        weapon->setFireDelegate(&delegate);
        weapon->setPrimaryConfiguration();
        return weapon;
    }
    // One frame of a local holder: the item step, then the trigger when held.
    static void frame(Weapon* weapon, bool trigger) {
        // The step comes before the pull, so time added in a frame already counts for the shot of
        // that same frame.
        weapon->updateItemStep(kFrame);
        if (trigger) weapon->triggerPull(kFrame);
    }
    // Frames (from 1) in which a shot reached the delegate.
    std::vector<int> shotFrames(Weapon* weapon, int frames, bool remote) {
        // Finds shots by comparing the delegate's count before and after each frame. Several shots
        // in one frame therefore give a single entry, and shots from before the call are not
        // counted.
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            const size_t before = delegate.shots.size();
            if (remote)
                weapon->updateRemoteItemStep(kFrame);
            else
                frame(weapon, true);
            if (delegate.shots.size() > before) out.push_back(f);
        }
        return out;
    }

    RecordingDelegate delegate;
    FireRecorder recorder;
    // Declared after the delegate and the recorder, so these references are dropped before either
    // of them is destroyed.
    std::vector<eng::RefPtr<Weapon>> held;
};

}  // namespace

TEST_F(FirearmCycle, HeldTriggerFiresOncePerFireInterval) {
    Firearm* ak = gun(ItemType::Ak47);
    // 0.1 s between shots: a shot needs more than six frames since the last.
    EXPECT_EQ(shotFrames(ak, 30, false), (std::vector<int>{7, 14, 21, 28}));
    // The clip starts at 35 and four shots leave 31.
    EXPECT_EQ(ak->getClip(), 31);
    EXPECT_EQ(recorder.fired, 4);
    EXPECT_EQ(recorder.shells, 4);
    EXPECT_EQ(count(plays(), "ak47.wav"), 4);
}

TEST_F(FirearmCycle, LastRoundWithNoSpareRoundsLeavesDryFireOnly) {
    Firearm* ak = gun(ItemType::Ak47);
    // One round and no spares: the shot in frame 7 empties the gun, and with nothing to load no
    // reload may start.
    ak->setClip(1);
    ak->setAmmo(0);
    EXPECT_EQ(shotFrames(ak, 30, false), (std::vector<int>{7}));
    EXPECT_FALSE(ak->isReloading());
    EXPECT_EQ(ak->getClip(), 0);
    // Each later pull after the interval clicks: frames 14, 21, 28.
    EXPECT_EQ(count(plays(), "dryfire.wav"), 3);
}

TEST_F(FirearmCycle, LastRoundStartsTheReloadWhichTakesOnlyWhatIsLeft) {
    Firearm* ak = gun(ItemType::Ak47);
    ak->setClip(1);
    ak->setAmmo(5);
    // Seven frames are what the first shot needs, so the reload begins in the last of them.
    for (int f = 0; f < 7; ++f) frame(ak, true);
    ASSERT_EQ(delegate.shots.size(), 1u);
    EXPECT_TRUE(ak->isReloading());
    // Pulls during the reload play nothing and fire nothing.
    plays();
    int reloadFrames = 0;
    // The limit of 200 turns a reload that never ends into a failed check instead of a hang.
    while (ak->isReloading() && reloadFrames < 200) {
        frame(ak, true);
        ++reloadFrames;
    }
    // A hundred and twenty frames are 2 s, and the reload ends in the first frame past that.
    EXPECT_EQ(reloadFrames, 121);
    EXPECT_EQ(delegate.shots.size(), 1u);
    EXPECT_TRUE(plays().empty());
    // The clip takes the five spare rounds, fewer than it could hold, and the spares go to zero
    // rather than below it.
    EXPECT_EQ(ak->getClip(), 5);
    EXPECT_EQ(ak->getAmmo(), 0);
    // The first shot after the reload comes a full interval after it ended.
    EXPECT_EQ(shotFrames(ak, 10, false), (std::vector<int>{7}));
}

TEST_F(FirearmCycle, TavorReloadsToItsCapacityNotItsStartingClip) {
    Firearm* tavor = gun(ItemType::Tavor);
    EXPECT_EQ(tavor->getClip(), 35);
    // A reload sets the clip to the capacity, so here the count drops from 35 to 30 instead of
    // being topped up.
    tavor->reloadWeapon();
    while (tavor->isReloading()) frame(tavor, false);
    EXPECT_EQ(tavor->getClip(), 30);
    EXPECT_EQ(tavor->getAmmo(), 185);
}

TEST_F(FirearmCycle, FlashShowsInTheOneFrameAfterAShot) {
    Firearm* ak = gun(ItemType::Ak47);
    std::vector<int> flashes;
    for (int f = 1; f <= 14; ++f) {
        ak->updateItemStep(kFrame);
        if (ak->getFlareSprite()->isVisible()) flashes.push_back(f);
        // The pull comes after the look at the flash, so a shot in frame 8 can first be seen in
        // frame 9. By frame 14 the flash must have gone again.
        if (f == 8) ak->triggerPull(kFrame);
    }
    EXPECT_EQ(flashes, (std::vector<int>{9}));
}

TEST_F(FirearmCycle, MagnumEjectsNoCasingAndShotgunOneForSixPellets) {
    Firearm* magnum = gun(ItemType::Magnum);
    Firearm* shotgun = gun(ItemType::Shotgun);
    for (int f = 0; f < 60; ++f) frame(magnum, true);
    EXPECT_GT(recorder.fired, 0);
    EXPECT_EQ(recorder.shells, 0);
    // Both guns report to the same recorder, so the magnum's shots are set aside before the
    // shotgun fires.
    const int magnumShots = recorder.fired;
    for (int f = 0; f < 50; ++f) frame(shotgun, true);
    // The six pellets count as one shot and leave one casing.
    EXPECT_EQ(recorder.fired - magnumShots, 1);
    EXPECT_EQ(recorder.shells, 1);
    EXPECT_EQ(shotgun->getRoundsPerFire(), 6);
}

TEST_F(FirearmCycle, RemoteCopyReplaysShotsByCountAcrossTheWrap) {
    // The number of shots is the difference modulo 256. From 254 to 1 the count runs through 255,
    // 0 and 1, which makes three shots; equal counts make none.
    const struct {
        uint8_t fired;
        uint8_t toFire;
        int shots;
    } cases[] = {{0, 3, 3}, {254, 1, 3}, {255, 0, 1}, {7, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.fired) << " -> " << int(c.toFire));
        Firearm* copy = gun(ItemType::Ak47);
        delegate.shots.clear();
        copy->setBulletsFired(c.fired);
        copy->setBulletsToFire(c.toFire);
        const std::vector<int> frames = shotFrames(copy, 60, true);
        EXPECT_EQ(static_cast<int>(frames.size()), c.shots);
        // Catching up does not shorten the interval: replayed shots stay at least seven frames
        // apart, like those of a held trigger.
        for (size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 7);
        EXPECT_EQ(copy->getBulletsFired(), c.toFire);
        // A copy uses no rounds.
        EXPECT_EQ(copy->getClip(), 35);
    }
}

TEST_F(FirearmCycle, BurstRifleFiresThreeRoundsPerPullCountedOnce) {
    M16* m16 = gun<M16>(ItemType::M16);
    // Rounds leave in every fourth frame; the next burst 0.5 s after the first began.
    const std::vector<int> frames = shotFrames(m16, 75, false);
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[1] - frames[0], 4);
    EXPECT_EQ(frames[2] - frames[1], 4);
    // Half a second is 30 frames, and one more is allowed because the sum of the frame times may
    // fall just short of it.
    EXPECT_GE(frames[3] - frames[0], 30);
    EXPECT_LE(frames[3] - frames[0], 31);
    // Counts bursts, not rounds: six rounds are two bursts. A copy is told this number.
    EXPECT_EQ(m16->getBulletsFired(), 2);
    EXPECT_EQ(m16->getClip(), 18);
}

TEST_F(FirearmCycle, BurstOfTwoRoundsEndsTheBurstAndStartsTheReload) {
    M16* m16 = gun<M16>(ItemType::M16);
    m16->setClip(2);
    // Forty idle frames take the gun past its 0.5 s interval, so the single pull below starts a
    // burst at once.
    for (int f = 0; f < 40; ++f) m16->updateItemStep(kFrame);
    // Only the first frame pulls; the second round follows by itself four frames later. Twelve
    // frames would also have room for a third, which the empty clip prevents.
    for (int f = 0; f < 12; ++f) frame(m16, f == 0);
    EXPECT_EQ(delegate.shots.size(), 2u);
    EXPECT_EQ(m16->getBulletsFired(), 1);
    EXPECT_TRUE(m16->isReloading());
    EXPECT_FALSE(m16->isBurstActive());
    // The copy of that burst fires all three rounds.
    M16* copy = gun<M16>(ItemType::M16);
    delegate.shots.clear();
    // The count says one burst and nothing about its having been cut short, so the copy fires
    // three rounds where the original fired two.
    copy->setBulletsToFire(1);
    shotFrames(copy, 60, true);
    EXPECT_EQ(delegate.shots.size(), 3u);
    EXPECT_EQ(copy->getBulletsFired(), 1);
}

TEST_F(FirearmCycle, EmptyBurstRifleClicksOncePerBurstStart) {
    M16* m16 = gun<M16>(ItemType::M16);
    m16->setClip(0);
    m16->setAmmo(0);
    plays();
    // Sixty-one frames are just over one second, room for two burst starts half a second apart. A
    // click for every missing round would give more than two.
    for (int f = 0; f < 61; ++f) frame(m16, true);
    EXPECT_TRUE(delegate.shots.empty());
    EXPECT_EQ(count(plays(), "dryfire.wav"), 2);
}

TEST_F(FirearmCycle, RemoteBurstRifleToldTwoBurstsFiresSixRounds) {
    M16* copy = gun<M16>(ItemType::M16);
    copy->setBulletsToFire(2);
    const std::vector<int> frames = shotFrames(copy, 90, true);
    ASSERT_EQ(frames.size(), 6u);
    // The second burst waits out the same interval as on the holder's side, even though both were
    // due from the start.
    EXPECT_GE(frames[3] - frames[0], 30);
}

TEST_F(FirearmCycle, RotaryGunFiresOnlyAtFullSpin) {
    MINIGUN* minigun = gun<MINIGUN>(ItemType::Minigun);
    const std::vector<int> frames = shotFrames(minigun, 70, false);
    ASSERT_FALSE(frames.empty());
    // The barrel takes about one second, 60 frames, to reach full spin, and no round leaves before
    // that.
    EXPECT_GE(frames.front(), 59);
    EXPECT_LE(frames.front(), 61);
    EXPECT_TRUE(minigun->isTriggering());
    EXPECT_TRUE(minigun->getBarrelSprite()->isVisible());
    // One frame without a pull lowers the spin and clears the triggering flag.
    minigun->updateItemStep(kFrame);
    // The step above still follows the last pull of shotFrames; this is the first with no pull
    // before it.
    minigun->updateItemStep(kFrame);
    EXPECT_LT(minigun->getSpin(), 1.0f);
    EXPECT_FALSE(minigun->isTriggering());
}

TEST_F(FirearmCycle, RotaryGunWithAnEmptyClipNeverSpins) {
    MINIGUN* minigun = gun<MINIGUN>(ItemType::Minigun);
    minigun->setClip(0);
    minigun->setAmmo(0);
    // Ninety frames are half as long again as a full spin-up, so an empty gun that did spin would
    // show it.
    for (int f = 0; f < 90; ++f) frame(minigun, true);
    EXPECT_FLOAT_EQ(minigun->getSpin(), 0);
    EXPECT_FALSE(minigun->isTriggering());
    EXPECT_TRUE(delegate.shots.empty());
}

TEST_F(FirearmCycle, MapPlacementResetsFacingOnlyForThePistolsAndTheBurstRifle) {
    const struct {
        ItemType type;
        // The facing expected after the map placement when the gun was turned left before it.
        bool faceRight;
    } cases[] = {{ItemType::Deagle, true},
                 {ItemType::GDeagle, true},
                 {ItemType::M16, true},
                 {ItemType::Ak47, false},
                 {ItemType::Uzi, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toInt(c.type));
        Firearm* weapon = gun(c.type);
        weapon->setRight(false);
        EXPECT_FALSE(weapon->isRight());
        weapon->setMapConfiguration();
        EXPECT_EQ(weapon->isRight(), c.faceRight);
        EXPECT_FLOAT_EQ(weapon->getScale(), playerScale);
        // Turning has to work after the placement too, also for the guns that kept facing left.
        weapon->setRight(true);
        EXPECT_TRUE(weapon->isRight());
    }
}

TEST_F(FirearmCycle, PlacementsRestartTheShotCountersAndTheSpread) {
    Firearm* uzi = gun(ItemType::Uzi);
    uzi->setBulletsFired(9);
    uzi->setBulletsToFire(4);
    // Draws a firing angle first, so that the spread has been in use before a placement puts its
    // seed back to 0.
    uzi->getRandomFiringAngle();
    for (auto place : {&Item::setSecondaryConfiguration, &Item::setDualConfiguration,
                       &Item::setMapConfiguration, &Item::setPrimaryConfiguration}) {
        // Set again for every placement, since the one before has just cleared it.
        uzi->setBulletsFired(9);
        (uzi->*place)();
        EXPECT_EQ(uzi->getBulletsFired(), 0);
        EXPECT_EQ(uzi->getBulletsToFire(), 0);
        EXPECT_FLOAT_EQ(uzi->getSpreadSeed(), 0);
    }
}
