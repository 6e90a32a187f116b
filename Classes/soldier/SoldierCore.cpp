/*
 * Turns stick input into impulses, surface values and gravity for a body that the owner lends it.
 * The thrust flag links the parts: airAndLanding and the owner switch it, stepMotion clears it
 * once the power is gone, and lean, refill and tiltFlip read it. The refill delay, jet sound, flip
 * wait and footsteps compare timers that advanceTimers moves on, so it has to run alongside
 * stepMotion. The joyOffset fields and the Stick argument are separate inputs, and both must be
 * current before a step.
 */
#include "soldier/SoldierCore.h"

#include <algorithm>

#include "shell/Helpers.h"

// The initialisers must keep the order in which Rules declares its members. With refillPerFrame at
// 0, refill takes its per-second path.
const SoldierCore::Rules SoldierCore::kLocalRules = {
    .flyGravity = -50,
    .walkGravity = -300,
    .mapGravity = true,
    .drainPerFrame = 0.35f,
    .refillPerSecond = 7,
    .refillPerFrame = 0,
    .burningIdleTime = -1,
    .jetSoundInterval = 0.6f,
    .jetGain = 1.5f,
    .walkGain = 3,
    .autoThrust = true,
    .canJump = true,
    .holdDuck = true,
    .idleSurface = true,
    .flipRate = 13,
    .angularLimit = 14,
};

// A refillPerFrame other than 0 makes refill ignore refillPerSecond, the idle bonus and the
// regeneration factor. The idle time of -5 holds the refill back for five seconds after the last
// burning step.
const SoldierCore::Rules SoldierCore::kCodeDrivenRules = {
    .flyGravity = -50,
    .walkGravity = -300,
    .mapGravity = false,
    .drainPerFrame = 0.2f,
    .refillPerSecond = 0,
    .refillPerFrame = 0.25f,
    .burningIdleTime = -5,
    .jetSoundInterval = 0.75f,
    .jetGain = 1,
    .walkGain = 2,
    .autoThrust = false,
    .canJump = false,
    .holdDuck = false,
    .idleSurface = false,
    .flipRate = 15,
    .angularLimit = 15,
};

namespace {

// The refill's rise with the idle time tops out at this much per second.
constexpr float kMaxRefillBonus = 14;
// Right after it stops the jet sound starts at once the next time.
constexpr float kJetSoundRestart = 0.75f;

}  // namespace

void SoldierCore::attach(cpBody* body, cpShape* box) {
    body_ = body;
    box_ = box;
}

void SoldierCore::advanceTimers(float dt) {
    powerIdleTime += dt;
    jetSoundTimer += dt;
    flipTimer += dt;
    stepSoundTimer += dt;
}

void SoldierCore::updateThrustFactor() {
    if (hasPower() && thrust && move) {
        // Maps the stick's height from -1..1 to 0..1: level gives 0.5, fully up 1, fully down 0.
        const float factor = 0.5f * joyOffsetY + 0.5f;
        thrustFactor = factor > 0 ? factor : 0;
    } else {
        thrustFactor = 0;
    }
}

void SoldierCore::lean() {
    if (!body_) return;
    // The lean vector from the body angle (the node's rotation is its mirror).
    const float rho = -static_cast<float>(cpBodyGetAngle(body_)) * kDegreesPerRadian;
    // Blending happens on vectors, not on angles, so a lean across the half-turn has no jump. The
    // shares are per call and ignore dt, so the speed of leaning follows the frame rate.
    const cpVect u = cpv(std::cos(rho * kRadiansPerDegree), std::sin(rho * kRadiansPerDegree));
    cpVect next;
    if (thrust) {
        const cpVect t = rotateVector(cpvmult(cpv(-joyOffsetX, joyOffsetY), 2.0 * thrustFactor), -1.5707964f);
        const cpVect target = cpvnormalize(cpvadd(cpv(1, 0), t));
        next = cpvadd(cpvmult(u, 0.93), cpvmult(target, 0.07));
    } else {
        // Returning upright is much quicker than leaning: 40% of the target per call against 7%.
        next = cpvadd(cpvmult(u, 0.6), cpvmult(cpv(1, 0), 0.4));
    }
    cpBodySetAngle(body_, vectorToHeading(next) * kRadiansPerDegree);
}

void SoldierCore::airAndLanding(float dt, bool newContact) {
    if (rules_->autoThrust) {
        if (!newContact) {
            airTime += dt;
            // The half second counts from the last step with a new contact, as each such step sets
            // airTime back to 0.
            if (std::hypot(joyOffsetX, joyOffsetY) > 0.75f && joyOffsetY > 0.5f && airTime > 0.5f)
                thrust = true;
        } else {
            airTime = 0;
        }
    }
    const cpFloat speed = body_ ? cpvlength(cpBodyGetVelocity(body_)) : 0;
    // Touching ground with the stick released ends the thrust at any speed. With the stick held
    // down it ends only below the landing speed, and a missing body counts as speed 0.
    if (newContact && (!move || (joyOffsetY < 0 && speed < kLandingSpeed))) thrust = false;
}

void SoldierCore::stop() {
    move = thrust = false;
    thrustFactor = 0;
}

void SoldierCore::refill(float dt, const Tuning& tuning) {
    charging = false;
    // Thrust with the stick released does not block the refill. A burning step leaves
    // powerIdleTime negative, and advanceTimers has to lift it above 0 first.
    if ((thrust && move) || powerIdleTime <= 0) return;
    const auto full = static_cast<float>(maxPower);
    float p;
    if (rules_->refillPerFrame != 0) {
        p = power + rules_->refillPerFrame;
    } else {
        // The bonus starts after 3 idle seconds and reaches its cap just past 6. At 5 seconds it
        // is (25 - 9) / 2 = 8, so the local rules with a regenFactor of 1 give 7 + 8 = 15 per
        // second. The factor scales the base rate, not the bonus.
        const float bonus = std::clamp((powerIdleTime * powerIdleTime - 9.0f) / 2.0f, 0.0f, kMaxRefillBonus);
        p = power + (rules_->refillPerSecond * tuning.regenFactor + bonus) * dt;
    }
    // Also cuts the power down when maxPower has been lowered below it.
    power = full > p ? p : full;
    charging = power < full;
}

SoldierCore::Events SoldierCore::stepMotion(float dt, const Stick& stick, const Tuning& tuning,
                                            bool newContact, float mapGravityFactor) {
    Events events;
    const float gravityFactor = rules_->mapGravity ? mapGravityFactor : 1.0f;
    // Runs before the jet state is settled, so it judges by the thrust flag as the step found it.
    refill(dt, tuning);

    if (!(thrust && hasPower())) {
        thrust = false;
        jetSoundTimer = kJetSoundRestart;
    } else if (move) {
        powerIdleTime = rules_->burningIdleTime;
        // The comparison is strict: the restart value 0.75 passes the local 0.6 at once, but the
        // code-driven 0.75 only after advanceTimers has added to it.
        if (jetSoundTimer > rules_->jetSoundInterval) {
            events.jetSound = true;
            jetSoundTimer = 0;
        }
    }

    if (move && thrust && hasPower()) {
        fly(dt, stick, tuning, gravityFactor);
    } else if (move) {
        walk(dt, stick, tuning, newContact, gravityFactor, events);
    } else {
        gravity = cpv(0, rules_->walkGravity * gravityFactor);
        if (rules_->idleSurface) setSurface(0.3f, 0.99f);
    }

    // Counted after walk, which sets the timer back to 0 on each arming, so a duck held by the
    // stick does not run out.
    duckTimer += dt;
    if (duckTimer > kDuckTime) {
        ducked = false;
        duckTimer = 0;
    }
    return events;
}

void SoldierCore::fly(float dt, const Stick& stick, const Tuning& tuning, float gravityFactor) {
    gravity = cpv(0, rules_->flyGravity * gravityFactor);
    setSurface(0.5f, 0.1f);
    const cpVect dir = cpvnormalize(stick.direction);
    const float wf = tuning.weightFactor;
    const cpFloat force = cpvlength(cpvmult(dir, tuning.jetForce * wf));
    // Per frame, not per second.
    power = std::max(0.0f, power - rules_->drainPerFrame * thrustFactor * tuning.drainFactor);
    // Flying uses up the jump too, so none can follow when the jet pack cuts out until the flag is
    // cleared.
    jumpUsed = true;
    if (force != 0 && body_) {
        // The velocity along the stick is servoed towards the jet force, at a
        // rate that grows with the stick's deflection.
        const cpFloat deficit = std::max(1e-4, force - cpvdot(cpBodyGetVelocity(body_), dir));
        // With force 325, speed 125 along the stick, full deflection, weight factor 1 and the
        // body's own mass, a local step of 1/60 s adds 1.5 x 200 / 60 = 5 to the speed. The
        // deficit's small floor means that going too fast is never braked here.
        const cpFloat gain = rules_->jetGain * wf * cpvlength(stick.offset);
        applyImpulse(cpvmult(dir, gain * dt * deficit * impulseMass(tuning)));
    }
}

void SoldierCore::walk(float dt, const Stick& stick, const Tuning& tuning, bool newContact,
                       float gravityFactor, Events& events) {
    gravity = cpv(0, rules_->walkGravity * gravityFactor);
    setSurface(0.2f, 0.99f);
    const float x = stick.xOffset;
    const cpVect dir = x > 0 ? cpv(1, 0) : x < 0 ? cpv(-1, 0) : cpvzero;
    const float wf = tuning.weightFactor;
    const float force = std::fabs(tuning.walkForce * x * wf);
    if (force != 0 && body_) {
        const cpFloat deficit = std::max(1e-4, force - cpvdot(cpBodyGetVelocity(body_), dir));
        applyImpulse(cpvmult(dir, rules_->walkGain * wf * dt * deficit * impulseMass(tuning)));
        // Footsteps come faster the harder the stick is pushed.
        if (stepSoundTimer > 50.0f / force && newContact && !ducked) {
            // At the default force of 190 with full stick a step sounds about every 0.26 s, at
            // half stick every 0.53 s.
            stepSoundTimer = 0;
            events.footstep = true;
            events.footstepGain = force / 200.0f;
        }
    }
    if (rules_->canJump && joyOffsetY > 0.75f && !jumpUsed) {
        // No ground contact needed: the flag limits it to one until he next falls onto a tile.
        jumpUsed = true;
        events.jumped = true;
        if (body_) {
            cpBodySetAngle(body_, 0);
            // Scaling by the mass makes the jump add the same upward speed to a body of any
            // weight.
            applyImpulse(cpv(0, kJumpSpeed * cpBodyGetMass(body_)));
        }
        thrustFactor = 1.0f;
    } else if (newContact && (joyOffsetY < -0.75f || (rules_->holdDuck && ducked && joyOffsetY < -0.5f))) {
        ducked = true;
        duckTimer = 0;
    }
}

void SoldierCore::tiltFlip(float x) {
    // The timer restarts only when a flip happens, so a tilt within 0.5 either way does not use up
    // the wait.
    if (!thrust || flipTimer <= kFlipWait || !body_) return;
    if (x < -0.5f) {
        cpBodySetAngularVelocity(body_, rules_->flipRate);
        flipTimer = 0;
    } else if (x > 0.5f) {
        cpBodySetAngularVelocity(body_, -rules_->flipRate);
        flipTimer = 0;
    }
}

// Reads the body unchecked, as applyImpulse does; callers test body_ first.
cpFloat SoldierCore::impulseMass(const Tuning& tuning) const {
    return tuning.impulseMass > 0 ? tuning.impulseMass : cpBodyGetMass(body_);
}

void SoldierCore::applyImpulse(cpVect impulse) {
    // World axes at the centre, whatever the lean.
    cpBodyApplyImpulseAtWorldPoint(body_, impulse, cpBodyGetPosition(body_));
}

void SoldierCore::setSurface(float elasticity, float friction) {
    if (!box_) return;
    cpShapeSetElasticity(box_, elasticity);
    cpShapeSetFriction(box_, friction);
}

cpVect SoldierCore::groundFriction(cpVect velocity, cpFloat dt) {
    const float speed = static_cast<float>(cpvlength(velocity));
    const float fade = std::clamp(1.5f - speed / 40.0f, 0.0f, 1.0f);
    // At speed 40 fade is 0.5, so a step of 1/60 s removes about 42% of the velocity. The limit of
    // -1 stops the body dead on a long step instead of reversing it.
    const cpFloat k = std::clamp(-50.0 * dt * fade, -1.0, 0.0);
    return cpvadd(velocity, cpvmult(velocity, k));
}

cpVect SoldierCore::easePosition(cpVect current, cpVect target, float dt) {
    // At 1/60 s the share is 0.1245. From about 0.022 s the floor takes over; without it a step of
    // 1/30 s would give -0.1255 and push the body away from the target.
    const float k = std::max(0.05f, 0.3745f - 15 * dt);
    return cpvadd(current, cpvmult(cpvsub(target, current), k));
}

float SoldierCore::blendRotation(float drawnDegrees, float receivedRadians) {
    // Summing unit vectors keeps the blend on the short way round: 170 and -170 degrees give a
    // vector near 176, where plain weighting would give 68.
    const cpVect d = cpvadd(cpvmult(cpvforangle(drawnDegrees * kRadiansPerDegree), 0.7),
                            cpvmult(cpvforangle(receivedRadians), 0.3));
    return -vectorToHeading(d) * kRadiansPerDegree;
}
