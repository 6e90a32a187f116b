// The movement core alone: a bare body and box shape, no space, no scene
// nodes, stepped by hand the way each kind of soldier steps it.
#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <cmath>

#include "shell/BodyVelocityOwner.h"
#include "soldier/SoldierCore.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A soldier-sized body and box the core moves; the body never enters a space.
class CoreBody {
  public:
    explicit CoreBody(const SoldierCore::Rules& rules) : core(rules) {
        body_ = cpBodyNew(0.1, 20);
        const cpVect verts[] = {cpv(-12, -15), cpv(-12, 5), cpv(12, 5), cpv(12, -15)};
        box_ = cpPolyShapeNew(body_, 4, verts, cpTransformIdentity, 0);
        core.attach(body_, box_);
    }
    ~CoreBody() {
        cpShapeFree(box_);
        cpBodyFree(body_);
    }
    CoreBody(const CoreBody&) = delete;
    CoreBody& operator=(const CoreBody&) = delete;

    // One frame of the core's step (no physics step follows).
    SoldierCore::Events frame(cpVect stick, bool contact = false, float mapGravity = 1) {
        core.joyOffsetX = static_cast<float>(stick.x);
        core.joyOffsetY = static_cast<float>(stick.y);
        core.advanceTimers(kFrame);
        core.updateThrustFactor();
        core.lean();
        core.airAndLanding(kFrame, contact);
        const SoldierCore::Stick s{
            .direction = cpvmult(stick, 35), .offset = stick, .xOffset = float(stick.x)};
        return core.stepMotion(kFrame, s, tuning, contact, mapGravity);
    }

    cpBody* body() const { return body_; }
    cpShape* box() const { return box_; }

    SoldierCore core;
    SoldierCore::Tuning tuning;

  private:
    cpBody* body_;
    cpShape* box_;
};

}  // namespace

TEST(SoldierCore, JetPackDrainsPerFrameByTheKindsRules) {
    const struct {
        const char* kind;
        const SoldierCore::Rules* rules;
        int framesToEmpty;
    } cases[] = {
        // 0.35 a frame at full thrust: 100 lasts 286 frames.
        {"local", &SoldierCore::kLocalRules, 286},
        // 0.2 a frame: 500 frames.
        {"code-driven", &SoldierCore::kCodeDrivenRules, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CoreBody b(*c.rules);
        b.core.thrust = b.core.move = true;
        int frames = 0;
        while (b.core.hasPower() && frames < 1000) {
            b.frame(cpv(0, 1));
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesToEmpty, 1);
        EXPECT_EQ(b.core.power, 0.0f);
        // Out of power the jet pack goes off and the next frame walks.
        b.frame(cpv(0, 1));
        EXPECT_FALSE(b.core.thrust);
        EXPECT_EQ(b.core.gravity.y, c.rules->walkGravity);
    }
}

TEST(SoldierCore, RefillWaitsAndRisesByTheKindsRules) {
    // Local: 7 a second from a second after the jet stops, 21 a second once
    // the idle time passes the square root of 37.
    CoreBody local(SoldierCore::kLocalRules);
    local.core.power = 0;
    local.core.powerIdleTime = -1;
    for (int i = 0; i < 59; ++i) local.frame(cpvzero);
    EXPECT_EQ(local.core.power, 0.0f);
    for (int i = 0; i < 61; ++i) local.frame(cpvzero);
    EXPECT_NEAR(local.core.power, 7.0f, 0.3f);
    local.core.powerIdleTime = 7;
    const float before = local.core.power;
    for (int i = 0; i < 60; ++i) local.frame(cpvzero);
    EXPECT_NEAR(local.core.power - before, 21.0f, 0.1f);
    // The upgrade factor scales the base rate only.
    local.tuning.regenFactor = 1.5f;
    local.core.powerIdleTime = 1;
    const float slow = local.core.power;
    for (int i = 0; i < 60; ++i) local.frame(cpvzero);
    EXPECT_NEAR(local.core.power - slow, 10.5f, 0.2f);

    // Code-driven: 0.25 a frame from 5 s after the jet stops, 400 frames to full.
    CoreBody driven(SoldierCore::kCodeDrivenRules);
    driven.core.thrust = driven.core.move = true;
    driven.frame(cpv(0, 1));
    EXPECT_EQ(driven.core.powerIdleTime, -5.0f);
    driven.core.thrust = driven.core.move = false;
    driven.core.power = 0;
    int waited = 0;
    while (driven.core.power == 0 && waited < 1000) {
        driven.frame(cpvzero);
        ++waited;
    }
    EXPECT_NEAR(waited, 301, 1);
    EXPECT_TRUE(driven.core.charging);
    int filling = 1;
    while (driven.core.power < 100 && filling < 1000) {
        driven.frame(cpvzero);
        ++filling;
    }
    EXPECT_EQ(filling, 400);
    EXPECT_FALSE(driven.core.charging);
    // Never above the map's capacity.
    driven.core.maxPower = 50;
    driven.frame(cpvzero);
    EXPECT_EQ(driven.core.power, 50.0f);
}

TEST(SoldierCore, JetImpulseIsInWorldAxesAtAnyLean) {
    // Full stick right while leaning 40 degrees: the push is along +x only.
    for (double lean : {0.0, 0.7, -0.7}) {
        SCOPED_TRACE(lean);
        CoreBody b(SoldierCore::kLocalRules);
        b.core.thrust = b.core.move = true;
        cpBodySetAngle(b.body(), lean);
        b.frame(cpv(1, 0));
        const cpVect v = cpBodyGetVelocity(b.body());
        // deficit 325 x gain 1.5 x dt: a speed change of 8.125.
        EXPECT_NEAR(v.x, 1.5 * 325 * kFrame, 1e-9);
        EXPECT_NEAR(v.y, 0, 1e-12);
        EXPECT_EQ(cpBodyGetAngularVelocity(b.body()), 0);
    }
}

TEST(SoldierCore, ModesSetGravityAndSurface) {
    const struct {
        const char* mode;
        bool thrust, move;
        cpVect stick;
        float gravity;
        float elasticity, friction;
    } cases[] = {
        {"flying", true, true, cpv(0, 1), -50, 0.5f, 0.1f},
        {"walking", false, true, cpv(1, 0), -300, 0.2f, 0.99f},
        {"idling", false, false, cpvzero, -300, 0.3f, 0.99f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CoreBody b(SoldierCore::kLocalRules);
        b.core.thrust = c.thrust;
        b.core.move = c.move;
        b.frame(c.stick, false, 0.5f);
        // The local soldier's gravity scales with the map's factor.
        EXPECT_FLOAT_EQ(static_cast<float>(b.core.gravity.y), c.gravity * 0.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(cpShapeGetElasticity(b.box())), c.elasticity);
        EXPECT_FLOAT_EQ(static_cast<float>(cpShapeGetFriction(b.box())), c.friction);

        // The code-driven soldier ignores the map's factor and keeps its surface while idling.
        CoreBody d(SoldierCore::kCodeDrivenRules);
        d.core.thrust = c.thrust;
        d.core.move = c.move;
        d.frame(c.stick, false, 0.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(d.core.gravity.y), c.gravity);
        if (!c.move) {
            EXPECT_FLOAT_EQ(static_cast<float>(cpShapeGetElasticity(d.box())), 0.0f);
        }
    }
}

TEST(SoldierCore, JumpDuckAndAutomaticThrustFollowTheRules) {
    // The local soldier jumps once until he lands; the code-driven one never jumps.
    CoreBody local(SoldierCore::kLocalRules);
    local.core.move = true;
    const SoldierCore::Events jump = local.frame(cpv(0, 0.8));
    EXPECT_TRUE(jump.jumped);
    EXPECT_NEAR(cpBodyGetVelocity(local.body()).y, SoldierCore::kJumpSpeed, 1e-9);
    EXPECT_EQ(local.core.thrustFactor, 1.0f);
    EXPECT_FALSE(local.frame(cpv(0, 0.8)).jumped);

    CoreBody driven(SoldierCore::kCodeDrivenRules);
    driven.core.move = true;
    EXPECT_FALSE(driven.frame(cpv(0, 0.8)).jumped);
    EXPECT_EQ(cpBodyGetVelocity(driven.body()).y, 0);

    // A held duck stays armed below -0.5 only for the local soldier.
    for (const auto* rules : {&SoldierCore::kLocalRules, &SoldierCore::kCodeDrivenRules}) {
        CoreBody b(*rules);
        b.core.move = true;
        b.frame(cpv(0, -0.8), true);
        EXPECT_TRUE(b.core.ducked);
        for (int i = 0; i < 30; ++i) b.frame(cpv(0, -0.6), true);
        EXPECT_EQ(b.core.ducked, rules->holdDuck);
    }

    // Holding the stick up in the air for over half a second starts the jet
    // pack; the code-driven soldier waits for his code.
    for (const auto* rules : {&SoldierCore::kLocalRules, &SoldierCore::kCodeDrivenRules}) {
        CoreBody b(*rules);
        b.core.move = true;
        b.core.jumpUsed = true;
        for (int i = 0; i < 32; ++i) b.frame(cpv(0, 0.9));
        EXPECT_EQ(b.core.thrust, rules->autoThrust);
    }
}

TEST(SoldierCore, LandingSwitchesTheJetPackOff) {
    const struct {
        bool move;
        cpVect stick;
        double speed;
        bool stays;
    } cases[] = {
        {false, cpvzero, 0, false},
        {true, cpv(0, -1), 74, false},
        {true, cpv(0, -1), 75, true},
        {true, cpv(0, 1), 0, true},
    };
    for (const auto& c : cases) {
        CoreBody b(SoldierCore::kLocalRules);
        b.core.thrust = true;
        b.core.move = c.move;
        b.core.joyOffsetX = static_cast<float>(c.stick.x);
        b.core.joyOffsetY = static_cast<float>(c.stick.y);
        cpBodySetVelocity(b.body(), cpv(c.speed, 0));
        b.core.airAndLanding(kFrame, true);
        EXPECT_EQ(b.core.thrust, c.stays) << c.move << " " << c.speed;
    }
}

TEST(SoldierCore, TiltFlipWaitsBetweenFlipsAtTheKindsRate) {
    for (const auto* rules : {&SoldierCore::kLocalRules, &SoldierCore::kCodeDrivenRules}) {
        CoreBody b(*rules);
        b.core.thrust = true;
        b.core.flipTimer = 4;
        b.core.tiltFlip(0.6f);
        EXPECT_EQ(cpBodyGetAngularVelocity(b.body()), 0);
        b.core.flipTimer = 4.01f;
        b.core.tiltFlip(0.6f);
        EXPECT_EQ(cpBodyGetAngularVelocity(b.body()), -rules->flipRate);
        EXPECT_EQ(b.core.flipTimer, 0);
        b.core.flipTimer = 5;
        b.core.tiltFlip(-0.6f);
        EXPECT_EQ(cpBodyGetAngularVelocity(b.body()), rules->flipRate);
    }
}

TEST(SoldierCore, VelocityOwnerGivesGravityDampingAndLimits) {
    CoreBody b(SoldierCore::kLocalRules);
    b.core.gravity = cpv(0, -300);
    b.core.damping = 0.5f;
    cpBodySetVelocity(b.body(), cpv(100, 0));
    cpBodySetAngularVelocity(b.body(), 40);
    updateBodyVelocity(b.body(), &b.core, cpv(0, -10), 1.0, 1.0);
    // Half the velocity goes in a second; the spin is held at the limit of 14.
    EXPECT_NEAR(cpBodyGetVelocity(b.body()).x, 50, 1e-9);
    EXPECT_NEAR(cpBodyGetVelocity(b.body()).y, -300, 1e-9);
    EXPECT_EQ(cpBodyGetAngularVelocity(b.body()), 14);
}

TEST(SoldierCore, GroundFrictionFadesWithSpeed) {
    const struct {
        double speed;
        double dt;
        double kept;
    } cases[] = {
        {10, 0.01, 0.5},  {10, 0.02, 0.0}, {10, 0.05, 0.0},
        {40, 0.01, 0.75}, {60, 0.01, 1.0}, {100, 0.01, 1.0},
    };
    for (const auto& c : cases) {
        const cpVect v = SoldierCore::groundFriction(cpv(0, c.speed), c.dt);
        EXPECT_NEAR(v.y, c.speed * c.kept, 1e-4) << c.speed << " " << c.dt;
        EXPECT_EQ(v.x, 0);
    }
}

TEST(SoldierCore, EasingTowardsAReceivedPosition) {
    // 0.3745 - 15 dt, held at 0.05 from dt 0.02163 on.
    EXPECT_NEAR(SoldierCore::easePosition(cpvzero, cpv(100, 0), kFrame).x, 12.45, 1e-4);
    EXPECT_NEAR(SoldierCore::easePosition(cpvzero, cpv(100, 0), 0.03f).x, 5, 1e-4);
    EXPECT_NEAR(SoldierCore::easePosition(cpv(10, 10), cpv(10, 110), 0.03f).y, 15, 1e-4);
    // Blending a rotation with itself keeps it (up to whole turns); otherwise
    // three tenths of the way towards the received angle.
    const auto turnsApart = [](double a, double b) { return std::remainder(a - b, 2 * M_PI); };
    EXPECT_NEAR(turnsApart(SoldierCore::blendRotation(0, 0), 0), 0, 1e-6);
    EXPECT_NEAR(turnsApart(SoldierCore::blendRotation(30, 30 * M_PI / 180), 30 * M_PI / 180), 0, 1e-5);
    EXPECT_NEAR(turnsApart(SoldierCore::blendRotation(0, 0.2), 0.06), 0, 2e-3);
}
