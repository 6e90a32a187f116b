#pragma once
// The movement rules every soldier body shares, with no scene nodes: the jet
// pack's thrust, drain and refill, the lean, the automatic-thrust and landing
// rules, flying, walking, jumping and ducking, the tilt flip, the ground
// friction of the velocity function, and the easing of a body towards the
// positions a peer sends. The local soldier steps it from the touch sticks,
// the code-driven soldiers from their code, the remote soldiers use its
// easing; each kind passes its own Rules.
//
// The owner keeps the body and the shapes (the core only moves them) and
// calls the parts of the step in its own frame order; sounds come back as
// events, for the owner to play the way it plays them. As the body's
// velocity owner the core gives updateBodyVelocity its gravity, damping and
// limits.
#include <chipmunk/chipmunk.h>

#include <cmath>

#include "shell/BodyVelocityOwner.h"

class SoldierCore : public BodyVelocityOwner {
  public:
    // What differs between the kinds of soldier.
    struct Rules {
        float flyGravity;
        float walkGravity;
        // Gravity scales with the map's factor.
        bool mapGravity;
        // Power a frame at full thrust burns.
        float drainPerFrame;
        // Refill per second after the jet pack stops (rising with the idle
        // time), or a fixed amount per frame when refillPerFrame is not 0.
        float refillPerSecond;
        float refillPerFrame;
        // powerIdleTime while the jet pack burns: the refill waits this long.
        float burningIdleTime;
        float jetSoundInterval;
        // Gains of the jet and walking servos.
        float jetGain;
        float walkGain;
        // Holding the stick up in the air for half a second starts the jet pack.
        bool autoThrust;
        bool canJump;
        // A duck stays armed while the stick is held below -0.5.
        bool holdDuck;
        // Idling on foot sets the box's elasticity and friction.
        bool idleSurface;
        float flipRate;
        float angularLimit;
    };
    // The local player's soldier and the code-driven soldiers.
    static const Rules kLocalRules;
    static const Rules kCodeDrivenRules;

    static constexpr float kJumpSpeed = 220;
    // Landing with the stick down switches the jet pack off below this speed.
    static constexpr float kLandingSpeed = 75;
    // Seconds between two tilt flips.
    static constexpr float kFlipWait = 4;
    // A duck lasts this long after its last arming.
    static constexpr float kDuckTime = 0.2f;

    // The movement stick as the step reads it: the knob's offset in points
    // (direction), that offset over the knob radius (offset) and its x part.
    struct Stick {
        cpVect direction = cpvzero;
        cpVect offset = cpvzero;
        float xOffset = 0;
    };
    // The factors the upgrades and the held weapons change.
    struct Tuning {
        float walkForce = 190;
        float jetForce = 325;
        float regenFactor = 1;
        float drainFactor = 1;
        float weightFactor = 1;
        // The mass that scales the jet and walking impulses; 0: the body's own.
        float impulseMass = 0;
    };
    // Sounds of one step.
    struct Events {
        // The jet pack's sound, at thrustFactor x 0.75.
        bool jetSound = false;
        // A footstep at footstepGain.
        bool footstep = false;
        float footstepGain = 0;
        bool jumped = false;
    };

    explicit SoldierCore(const Rules& rules) : rules_(&rules) {}

    const Rules& getRules() const { return *rules_; }
    void setRules(const Rules& rules) { rules_ = &rules; }
    // The body it moves and the box shape whose surface it sets (either may be null).
    void attach(cpBody* body, cpShape* box);

    // The core's own timers.
    void advanceTimers(float dt);
    // Thrust factor from the stick's height.
    void updateThrustFactor();
    // Leans the body into the stick while the jet pack is on, else upright.
    void lean();
    // The automatic thrust in the air (when the rules have it) and the landing rule.
    void airAndLanding(float dt, bool newContact);
    // At death: no movement, no thrust.
    void stop();
    // Refill, jet state, then flying, walking or idling, then the duck timer.
    Events stepMotion(float dt, const Stick& stick, const Tuning& tuning, bool newContact,
                      float mapGravityFactor);
    // The tilt flip: while the jet pack is on, at most once per kFlipWait seconds.
    void tiltFlip(float x);

    bool hasPower() const { return power > 0; }

    // Standing friction on a velocity: full 50 per second below a speed of 20,
    // fading out by 60.
    static cpVect groundFriction(cpVect velocity, cpFloat dt);
    // A body eased towards a received position (the remote soldiers and the
    // co-op copies of drones).
    static cpVect easePosition(cpVect current, cpVect target, float dt);
    // The drawn rotation (degrees) blended towards a received body angle
    // (radians); the result is a body angle in radians.
    static float blendRotation(float drawnDegrees, float receivedRadians);

    cpVect getBodyGravity() const override { return gravity; }
    cpFloat getBodyDamping() const override { return damping; }
    cpFloat getBodyVelocityLimit() const override { return velocityLimit; }
    cpFloat getBodyAngularVelocityLimit() const override { return rules_->angularLimit; }

    // Movement state.
    bool thrust = false;
    float thrustFactor = 0;
    float joyOffsetX = 0, joyOffsetY = 0;
    bool move = false;
    bool jumpUsed = false;
    bool ducked = false;
    float duckTimer = 0;
    // Per-second velocity damping and the body's own gravity.
    float damping = 0.5f;
    cpVect gravity = cpvzero;
    float power = 100;
    int maxPower = 100;
    float powerIdleTime = 0;
    float airTime = 0;
    float flipTimer = 0;
    float jetSoundTimer = 0;
    float stepSoundTimer = 0;
    // The last step refilled power and it is still short of full.
    bool charging = false;
    cpFloat velocityLimit = INFINITY;

  private:
    void applyImpulse(cpVect impulse);
    cpFloat impulseMass(const Tuning& tuning) const;
    void refill(float dt, const Tuning& tuning);
    void fly(float dt, const Stick& stick, const Tuning& tuning, float gravityFactor);
    void walk(float dt, const Stick& stick, const Tuning& tuning, bool newContact, float gravityFactor,
              Events& events);
    void setSurface(float elasticity, float friction);

    const Rules* rules_;
    cpBody* body_ = nullptr;
    cpShape* box_ = nullptr;
};
