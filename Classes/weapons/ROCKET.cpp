/*
 * Flies a rocket from launch until it is armed. The centre query, the timers and setContact all
 * end the flight the same way, by raising impact_; the next updateItemStep then holds the body
 * still and, after a short delay, sets firing_, after which the step does nothing. The smoke hangs
 * in worldLayer instead of under the rocket, so its position is fed by hand and the destructor has
 * to remove it.
 */
#include "weapons/ROCKET.h"

#include <cmath>

#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "weapons/MunitionHit.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

namespace {

// A rocket's centre stops in map tiles and riot shields.
constexpr unsigned int kMaskImpact = 264;
constexpr int kRocketHit = 100;

cpShape* rocketShape(cpBody* body) {
    return cpSegmentShapeNew(body, cpv(-4, 0), cpv(2, 0), 3.0);
}

}  // namespace

ROCKET* ROCKET::create() {
    return eng::createObject<ROCKET>();
}

ROCKET::~ROCKET() {
    if (smoke_) {
        smoke_->stopSystem();
        smoke_->removeFromParentAndCleanup(true);
        smoke_.reset();
    }
}

bool ROCKET::init() {
    if (!initMunition(ItemType::Rocket, "rocket.png")) return false;
    smoke_ = eng::ParticleSystem::create("Smoke.plist");
    // updateEffects uses smoke_ without a null check, so a missing plist must still yield a
    // system.
    if (!smoke_) smoke_ = eng::ParticleSystem::createWithTotalParticles(1);
    smoke_->setPositionType(eng::ParticleSystem::PositionType::Grouped);
    smoke_->setAutoRemoveOnFinish(true);
    if (worldLayer) worldLayer->addChild(smoke_.get(), 2);
    impact_ = hitReported_ = false;
    impactTime_ = soundTime_ = 0;
    return true;
}

void ROCKET::initBody() {
    makeBody(0.1f, 20, rocketShape, 0.1f, 0.99f);
    damping_ = 1.0;
    gravity_ = cpvzero;
}

void ROCKET::updateItemStep(float dt) {
    if (firing_) return;
    if (impact_) {
        cpBodySetForce(body_, cpvzero);
        cpBodySetVelocity(body_, cpvzero);
        cpBodySetAngle(body_, cpBodyGetAngle(body_));
        // At 0.03 s a step the fourth frozen step reaches 0.12 s and arms the rocket.
        impactTime_ += dt;
        if (static_cast<double>(impactTime_) > 0.1) firing_ = true;
        return;
    }
    restCount_ = 0;
    broadcastElapsed_ = 0;
    timeSinceShot_ += dt;
    if (space) {
        cpPointQueryInfo info;
        // With a search radius of 0 only a shape that contains the centre counts, so grazing a
        // tile does not end the flight here.
        if (cpSpacePointQueryNearest(space, cpBodyGetPosition(body_), 0, queryFilter(kMaskImpact), &info) &&
            info.distance <= 0)
            impact_ = true;
    }
    if ((contact_ && timeSinceShot_ > 0.5f) || timeSinceShot_ > 5) impact_ = true;
    turnTowardsFlight();
    if (!contact_) {
        // Never cleared: the rocket speeds up until its limit holds it.
        const cpFloat angle = cpBodyGetAngle(body_);
        cpBodySetForce(
            body_, cpvadd(cpBodyGetForce(body_), cpvmult(cpv(std::cos(angle), std::sin(angle)), 200 * dt)));
    }
    updateEffects(dt);
}

bool ROCKET::setContact(bool touching, const std::string& peerId, int) {
    if (peerId == ownerID_) {
        contact_ = false;
        return false;
    }
    if (timeSinceShot_ < 0.5f) {
        if (!peerId.empty())
            impact_ = true;
        else if (touching && !contact_)
            playWeaponSoundAtVP(kSoundClank, bodyPosition(), 0.5f, 1.0f);
    } else if (touching) {
        impact_ = true;
    }
    // impact_ may already stand from a wall or the centre query, so a player touched afterwards is
    // still reported; hitReported_ keeps it to one report.
    if (impact_ && !peerId.empty() && !hitReported_) {
        reportMunitionHit(bodyPosition(), body_ ? cpBodyGetVelocity(body_) : cpvzero, toInt(ItemType::Rocket),
                          kRocketHit, peerId, ownerID_);
        hitReported_ = true;
    }
    // Stored last, because the clank above needs the previous value to tell a new touch from a
    // lasting one.
    contact_ = touching;
    return touching;
}

void ROCKET::updateEffects(float dt) {
    ensureStreak();
    placeStreak();
    streak_->update(dt);
    smoke_->setStartSize(27);
    smoke_->setEndSize(5);
    smoke_->setSourcePosition(getPosition());
    soundTime_ += dt;
    if (static_cast<double>(soundTime_) > 0.2) {
        soundTime_ = 0;
        playWeaponSoundAtVP(kSoundJet, bodyPosition(), 0.5f, 2.0f);
    }
}
