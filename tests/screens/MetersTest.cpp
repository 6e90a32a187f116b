// The ammunition counters and status word, and the health and power bars.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "modes/screens/AmmoMeter.h"
#include "modes/screens/HeartMeter.h"
#include "shell/NotificationNames.h"
#include "weapons/Weapon.h"

namespace {

class TestGun : public Weapon {
  public:
    static TestGun* create(int clip, int ammo) {
        TestGun* gun = eng::createObject<TestGun>();
        if (gun) {
            gun->setClipDirect(clip);
            gun->setAmmoDirect(ammo);
        }
        return gun;
    }
    int getClip() const override { return clip; }
    int getAmmo() const override { return ammo; }
    bool isReloading() const override { return reloading; }
    bool isMeleeWeapon() const override { return melee; }
    void setClipDirect(int n) { clip = n; }
    void setAmmoDirect(int n) { ammo = n; }

    int clip = 0, ammo = 0;
    bool reloading = false, melee = false;
};

class MetersTest : public ScreensTest {};

// Three digits is a minimum width, not a limit: 7 is padded to 007, while 1000 keeps its four
// digits.
TEST_F(MetersTest, CountersReadThreeDigitsOrMore) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "000"}, {7, "007"}, {35, "035"}, {120, "120"}, {1000, "1000"}};
    for (const auto& c : cases) EXPECT_EQ(AmmoMeter::formatCount(c.value), c.text) << c.value;
}

// One meter runs through the cases in turn, so each row also checks that the word, colour and
// place left by the row before are replaced.
TEST_F(MetersTest, StatusWordFollowsThePrimaryWeaponAndBlinks) {
    eng::RefPtr<AmmoMeter> meter(AmmoMeter::create());
    ASSERT_TRUE(meter);
    const struct {
        const char* what;
        int clip, ammo;
        bool reloading;
        const char* word;  // nullptr: no word shown
        eng::Color3B colour;
        // Rows without a word leave colour and x at placeholder values, since they are compared
        // only when a word is expected. NO AMMO needs both counts at zero: an empty clip with 30
        // in reserve shows nothing, or RELOADING once the reload flag is set.
        float x;
    } cases[] = {
        {"reserve left", 0, 30, false, nullptr, {}, 0},
        {"reloading", 0, 30, true, "RELOADING", {255, 255, 255}, -15},
        {"clip only", 12, 0, false, "LOW AMMO", {245, 245, 0}, -16},
        {"empty", 0, 0, false, "NO AMMO", {245, 0, 0}, -17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::RefPtr<TestGun> gun(TestGun::create(c.clip, c.ammo));
        gun->reloading = c.reloading;
        meter->setWeapon(gun.get());
        // Starting hidden means that a word seen below was switched on by the two updates and was
        // not left over from the previous case.
        meter->getStatusLabel()->setVisible(false);
        // Past the end of a blink cycle, then early in the next one.
        meter->updateStep(0.45f, true, gun.get());
        meter->updateStep(0.01f, true, gun.get());
        EXPECT_EQ(meter->getStatusLabel()->isVisible(), c.word != nullptr);
        if (c.word) {
            EXPECT_EQ(meter->getStatusLabel()->getString(), c.word);
            EXPECT_EQ(meter->getStatusLabel()->getColor(), c.colour);
            EXPECT_FLOAT_EQ(meter->getStatusLabel()->getPosition().x, c.x);
            // Hidden for the rest of the cycle.
            meter->updateStep(0.3f, true, gun.get());
            EXPECT_FALSE(meter->getStatusLabel()->isVisible());
        }
        // The counters are checked even when no word shows; the clip only row must read 012 and
        // 000.
        EXPECT_EQ(meter->getClipCounter()->getString(), AmmoMeter::formatCount(c.clip));
        EXPECT_EQ(meter->getReserveCounter()->getString(), AmmoMeter::formatCount(c.ammo));
    }
    // Without a primary weapon the word hides.
    meter->updateStep(0.01f, true, nullptr);
    EXPECT_FALSE(meter->getStatusLabel()->isVisible());
}

// The steps build on each other: the weapon announced in the inner block supplies the counts
// expected after it, so their order matters.
TEST_F(MetersTest, CountersForDeadSoldiersMeleeAndLostWeapons) {
    eng::RefPtr<AmmoMeter> meter(AmmoMeter::create());
    ASSERT_TRUE(meter);
    meter->updateStep(0.01f, true, nullptr);
    EXPECT_EQ(meter->getClipCounter()->getString(), "000");

    {
        // The block ends the test's own hold on the gun, and clearing the pool afterwards drops
        // any reference waiting there. The meter must not depend on either one to read the weapon
        // later.
        eng::RefPtr<TestGun> gun(TestGun::create(25, 75));
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange,
                                                                              gun.get());
    }
    // The announced weapon was dropped and freed by its holder; the meter
    // still counts it safely.
    eng::AutoreleasePool::sharedPool()->clear();
    // No weapon is passed in, so 025 and 075 can come only from the announcement.
    meter->updateStep(0.01f, true, nullptr);
    EXPECT_EQ(meter->getClipCounter()->getString(), "025");
    EXPECT_EQ(meter->getReserveCounter()->getString(), "075");
    // An announcement without a weapon hides the icon and keeps the count.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange,
                                                                          nullptr);
    EXPECT_FALSE(meter->getWeaponIcon()->isVisible());
    meter->updateStep(0.01f, true, nullptr);
    EXPECT_EQ(meter->getClipCounter()->getString(), "025");

    // With the second argument false the clip reads 000, although the same call with true has just
    // shown 025.
    meter->updateStep(0.01f, false, nullptr);
    EXPECT_EQ(meter->getClipCounter()->getString(), "000");

    // Both counts are 1 rather than 0, so the empty strings below must come from the melee flag
    // and not from a lack of ammunition.
    eng::RefPtr<TestGun> blade(TestGun::create(1, 1));
    blade->melee = true;
    meter->updateStep(0.01f, true, blade.get());
    EXPECT_EQ(meter->getClipCounter()->getString(), "");
    EXPECT_EQ(meter->getReserveCounter()->getString(), "");
}

// A full bar is 73 long and 50 percent gives 73 * 0.5 = 36.5. Values beyond either end are held
// there: 150 stays at 73 and -5 at 0.
TEST_F(MetersTest, BarsAreScaledToTheirPercent) {
    eng::RefPtr<HeartMeter> meter(HeartMeter::create());
    ASSERT_TRUE(meter);
    const struct {
        double value;
        float length;
    } cases[] = {{150, 73}, {100, 73}, {50, 36.5f}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        // Power gets the complement of health, so it runs out of range as well: -50 in the first
        // row and 105 in the last.
        meter->setMeters(c.value, 100 - c.value);
        EXPECT_FLOAT_EQ(meter->getHealthBar()->getScaleX(), c.length) << c.value;
        EXPECT_FLOAT_EQ(meter->getPowerBar()->getScaleX(), HeartMeter::barLength(100 - c.value));
    }
}

}  // namespace
