/*
 * Feeds scripted touches to a Joypad and checks the angles, offsets, fire state and knob positions
 * it reports. The fixture puts the pad centres, pad scales, game type and four stored input
 * settings into a known state before each test. The tests that need other values change them
 * before make() builds the pad. Touches carry an id, so one finger can hold the aim while another
 * holds the movement stick. Handlers take or refuse a touch, and updateStep() then runs the
 * per-frame work that moves the knobs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AutoreleasePool.h"
#include "engine/UserDefault.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"

namespace {

// The centres lie 330 points apart, so a touch meant for one pad cannot fall in reach of the
// other: 95 points from a centre is already refused.
const eng::Point kLeft(75, 75), kRight(405, 75);

class JoypadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LEFT_PAD = kLeft;
        RIGHT_PAD = kRight;
        FIRE_PAD_SCL = MOVE_PAD_SCL = 1.0f;
        // With gameType 0 the stored settings are ignored, as TrainingIgnoresTheStoredLayout
        // checks, so store() would have no effect on the other tests.
        gameType = 3;
        store(0, 0, 0, 0);
    }
    // The settings live in a shared object that outlasts the test, so zeros are written back. The
    // pad globals need no such reset here because SetUp() assigns them again.
    void TearDown() override {
        store(0, 0, 0, 0);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    static void store(int swap, int moveInvert, int aimInvert, int moveType) {
        auto* settings = eng::UserDefault::sharedUserDefault();
        settings->setIntegerForKey("InputSwap", swap);
        settings->setIntegerForKey("InputMoveInvert", moveInvert);
        settings->setIntegerForKey("InputAimInvert", aimInvert);
        settings->setIntegerForKey("InputMoveType", moveType);
    }
    // The pad is not retained here, so use it only until TearDown() clears the pool.
    static Joypad* make() {
        Joypad* pad = Joypad::create();
        pad->updateStep(0);
        return pad;
    }
};

TEST_F(JoypadTest, SwapAndInversionShapeWhatEachStickReports) {
    struct Case {
        const char* name;
        int swap, moveInvert, aimInvert;
        eng::Point aimTouch;   // offset from the aiming pad's centre
        eng::Point moveTouch;  // offset from the movement pad's centre
        float fireAngle;
        float directionAngle;
        float xOffset, yOffset;
    };
    // Inversion is a bit mask: 1 flips x, 2 flips y, 3 flips both. Angles run clockwise while
    // touch y runs upward, so a push to (20, 20) reads 315 and its offsets are 20 / 40 = 0.5. With
    // both axes flipped it becomes (-20, -20), which reads 135 and -0.5.
    const Case cases[] = {
        {"plain", 0, 0, 0, {30, 0}, {20, 20}, 0, 315, 0.5f, 0.5f},
        {"aim x inverted", 0, 0, 1, {30, 0}, {20, 20}, 180, 315, 0.5f, 0.5f},
        {"aim y inverted", 0, 0, 2, {0, 30}, {0, -20}, 90, 90, 0, -0.5f},
        {"move both inverted", 0, 3, 0, {0, -30}, {20, 20}, 90, 135, -0.5f, -0.5f},
        {"move x inverted", 0, 1, 3, {-30, 0}, {-20, 0}, 0, 0, 0.5f, 0},
        {"swapped", 1, 0, 0, {20, 20}, {-20, 0}, 315, 180, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.swap, c.moveInvert, c.aimInvert, 0);
        Joypad* pad = make();
        const eng::Point aimCentre = c.swap ? kLeft : kRight;
        const eng::Point moveCentre = c.swap ? kRight : kLeft;
        EXPECT_TRUE(pad->getAimCentre() == aimCentre);
        EXPECT_TRUE(pad->getMoveCentre() == moveCentre);
        // Before any touch the knobs rest on their centres.
        EXPECT_FLOAT_EQ(pad->getXOffset(), 0);
        EXPECT_FLOAT_EQ(pad->getYOffset(), 0);
        // Two different ids keep the fingers apart, so both sticks are held at the same time.
        ASSERT_TRUE(pad->touchBeganHandler(aimCentre + c.aimTouch, 11));
        ASSERT_TRUE(pad->touchBeganHandler(moveCentre + c.moveTouch, 12));
        pad->updateStep(1.0f / 60);
        EXPECT_NEAR(pad->getFireAngle(), c.fireAngle, 0.01f);
        EXPECT_NEAR(pad->getDirectionAngle(), c.directionAngle, 0.01f);
        EXPECT_NEAR(pad->getXOffset(), c.xOffset, 1e-5f);
        EXPECT_NEAR(pad->getYOffset(), c.yOffset, 1e-5f);
        EXPECT_TRUE(pad->isMoveActive());
        EXPECT_FALSE(pad->fire());  // 30 points out stays inside the aim radius of 40
        // The vector is the offset after inversion times the radius of 40, so 0.5 gives 20.
        const cpVect direction = pad->getDirectionVector();
        EXPECT_NEAR(direction.x, c.xOffset * 40, 1e-3);
        EXPECT_NEAR(direction.y, c.yOffset * 40, 1e-3);
    }
}

TEST_F(JoypadTest, TheAimFiresBeyondItsRadiusAndKeepsASlidingFinger) {
    Joypad* pad = make();
    struct Case {
        float distance;
        bool taken;
        bool fires;
    };
    // The distances sit on either side of the fire radius of 40 and beyond the outer limit for a
    // new touch. Cancelling first frees the stick, so the same id can begin again.
    for (const Case& c : {Case{39, true, false}, Case{41, true, true}, Case{95, false, false}}) {
        pad->cancelTouches();
        EXPECT_EQ(pad->touchBeganHandler(kRight + eng::Point(c.distance, 0), 5), c.taken) << c.distance;
        EXPECT_EQ(pad->fire(), c.fires) << c.distance;
    }
    pad->cancelTouches();
    ASSERT_TRUE(pad->touchBeganHandler(kRight + eng::Point(10, 0), 5));
    // At 95 points a new touch is refused, but a finger that began inside keeps the aim when it
    // slides that far.
    pad->touchMoveHandler(kRight + eng::Point(95, 0), 5);
    EXPECT_TRUE(pad->isAimActive());
    EXPECT_TRUE(pad->fire());
    pad->updateStep(0);
    // The knob stays on its radius.
    EXPECT_FLOAT_EQ(pad->getFireStick()->getPositionX(), kRight.x + 40);
    pad->touchEndHandler(kRight, 5);
    EXPECT_FALSE(pad->fire());
    EXPECT_FALSE(pad->isAimActive());
}

TEST_F(JoypadTest, AReleasedMoveKnobSpringsBack) {
    Joypad* pad = make();
    ASSERT_TRUE(pad->touchBeganHandler(kLeft + eng::Point(40, 0), 0));
    pad->updateStep(0);
    pad->touchEndHandler(kLeft + eng::Point(40, 0), 0);
    pad->updateStep(0);
    // The spring keeps 0.8 of the distance on each call whatever the time step: 40 * 0.8 = 32
    // after the first, and about 4.3 after ten.
    EXPECT_NEAR(pad->getMoveStick()->getPositionX() - kLeft.x, 32.0f, 1e-3f);
    for (int i = 0; i < 9; ++i) pad->updateStep(0);
    EXPECT_NEAR(pad->getMoveStick()->getPositionX() - kLeft.x, 40 * std::pow(0.8f, 10), 1e-2f);
    EXPECT_FALSE(pad->isMoveActive());
}

TEST_F(JoypadTest, ATouchNearBothPadsGoesToTheAim) {
    LEFT_PAD = eng::Point(200, 75);
    RIGHT_PAD = eng::Point(280, 75);
    Joypad* pad = make();
    // The touch is 40 points from both centres, so distance cannot decide and the aim has to win
    // the tie.
    EXPECT_TRUE(pad->touchBeganHandler(eng::Point(240, 75), 1));
    EXPECT_TRUE(pad->isAimActive());
    EXPECT_FALSE(pad->isMoveActive());
}

TEST_F(JoypadTest, MoveTypeFiresWithTheMovementStick) {
    store(0, 0, 0, 1);
    Joypad* pad = make();
    // At 60 points this touch would fire under move type 0, where 41 is enough.
    ASSERT_TRUE(pad->touchBeganHandler(kRight + eng::Point(60, 0), 1));
    EXPECT_FALSE(pad->fire());  // the aim only aims
    // Only 20 points out, well inside the radius: here holding the stick is what fires, not the
    // distance.
    ASSERT_TRUE(pad->touchBeganHandler(kLeft + eng::Point(20, 0), 2));
    EXPECT_TRUE(pad->fire());
    pad->updateStep(0);
    EXPECT_FLOAT_EQ(pad->getMoveStick()->getPositionX(), kLeft.x);  // not moved by the frame update
    pad->touchEndHandler(kLeft, 2);
    EXPECT_FALSE(pad->fire());
}

TEST_F(JoypadTest, TrainingIgnoresTheStoredLayout) {
    store(1, 3, 3, 1);
    gameType = 0;
    Joypad* pad = make();
    EXPECT_FALSE(pad->getSwapSticks());
    ASSERT_TRUE(pad->touchBeganHandler(kRight + eng::Point(30, 0), 1));
    // An inverted x would read 180 here, so 0 shows that the stored inversion was left out as well
    // as the swap.
    EXPECT_NEAR(pad->getFireAngle(), 0, 0.01f);
}

TEST_F(JoypadTest, ScaledPadsAndBadStoredScales) {
    MOVE_PAD_SCL = 1.5f;
    Joypad* pad = make();
    // The radius is 40 * 1.5 = 60, so the 30-point push below gives 30 / 60 = 0.5.
    EXPECT_EQ(pad->getMoveRadius(), 60);
    ASSERT_TRUE(pad->touchBeganHandler(kLeft + eng::Point(30, 0), 1));
    pad->updateStep(0);
    EXPECT_FLOAT_EQ(pad->getXOffset(), 0.5f);
    // A scale that would make the radius 0 (and the offsets NaN) is not taken.
    for (float bad : {0.0f, 0.01f, -1.0f, NAN, INFINITY}) {
        // 0.01 is positive yet gives a radius of only 0.4, so a plain check for scale > 0 does not
        // catch it. NaN fails every ordered comparison, so a check written as scale < limit lets
        // it through.
        MOVE_PAD_SCL = bad;
        Joypad* other = make();
        EXPECT_EQ(other->getMoveRadius(), 40) << bad;
        EXPECT_TRUE(std::isfinite(other->getXOffset()));
    }
}

TEST_F(JoypadTest, DisablingAStickCancelsTouchesAndHidesTheMoveStick) {
    Joypad* pad = make();
    ASSERT_TRUE(pad->touchBeganHandler(kLeft + eng::Point(10, 0), 1));
    pad->disableMovement(true);
    EXPECT_FALSE(pad->isMoveActive());
    EXPECT_FALSE(pad->getMoveStick()->isVisible());
    EXPECT_FALSE(pad->touchBeganHandler(kLeft + eng::Point(10, 0), 2));
    pad->disableMovement(false);
    // The touch dropped by disabling does not come back, so a new one has to begin.
    EXPECT_TRUE(pad->touchBeganHandler(kLeft + eng::Point(10, 0), 2));
    pad->disableFiring(true);
    EXPECT_FALSE(pad->touchBeganHandler(kRight, 3));
}

}  // namespace
