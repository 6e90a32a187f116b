/*
 * Keeps a saw blade moving and sorts its contacts by the peer id they carry. Map contacts set
 * contact_, which suspends the speed correction in updateItemStep until the contact ends or times
 * out; contacts with a soldier who is found never set it, so the blade's motion goes on. Damage to
 * a peer goes out as a hit report, while the thrower on this device takes it directly.
 */
#include "weapons/SAW.h"

#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "weapons/MunitionHit.h"
#include "weapons/SoldierLookup.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

namespace {

constexpr unsigned int kMaskCover = 264;
constexpr int kSawHit = 100;

cpShape* bladeShape(cpBody* body) {
    return cpCircleShapeNew(body, 10, cpvzero);
}

}  // namespace

SAW* SAW::create() {
    return eng::createObject<SAW>();
}

bool SAW::init() {
    if (!initMunition(ItemType::Saw, "wormDroneSaw.png")) return false;
    contactTime_ = soundTime_ = 0;
    return true;
}

void SAW::initBody() {
    makeBody(0.1f, 20, bladeShape, 1.0f, 0.05f);
    damping_ = 1.0;
    gravity_ = cpvzero;
}

void SAW::updateItemStep(float dt) {
    if (firing_) return;
    restCount_ = 0;
    broadcastElapsed_ = 0;
    timeSinceShot_ += dt;
    if (contact_) contactTime_ += dt;
    if (timeSinceShot_ > 5) firing_ = true;
    if (!contact_ && body_) {
        const cpVect v = cpBodyGetVelocity(body_);
        const cpFloat speed = cpvlength(v);
        // A blade at rest has no direction to keep.
        if (speed > 0) cpBodySetVelocity(body_, cpvmult(cpvmult(v, 1 / speed), std::max(kLeastSpeed, speed)));
    }
    if (static_cast<double>(contactTime_) > 0.2) {
        contact_ = false;
        contactTime_ = 0;
    }
    updateEffects(dt);
}

bool SAW::checkMapCollision(CollisionObject* soldier) {
    if (!space || !soldier) return false;
    cpSegmentQueryInfo hit;
    const cpVect to = soldier->getBodyPosition();
    // A ray of zero radius between the two centres; the first cover shape on it is enough. Callers
    // take false, also returned without a space, as a clear path.
    return segmentQueryFirst(space, bodyPosition(), to, 0, queryFilter(kMaskCover), &hit) != nullptr;
}

bool SAW::setContact(bool touching, const std::string& peerId, int) {
    // For the first 0.3 s a touch of the thrower is ignored and clears contact_.
    if (peerId == ownerID_ && static_cast<double>(timeSinceShot_) < 0.3) {
        contact_ = false;
        return false;
    }
    if (peerId.empty()) {
        if (touching && !contact_) playWeaponSoundAtVP(kSoundClank, bodyPosition(), 0.5f, 1.0f);
        contact_ = touching;
        return contact_;
    }
    if (peerId == ownerID_) {
        // The blade came back: its thrower takes it, when he is the one
        // playing on this device, and is credited with it.
        CollisionObject* local = SoldierLookup::local();
        if (touching && local && local->getPeerID() == ownerID_ && !checkMapCollision(local))
            local->addDamage(kSawHit, ownerID_, toInt(ItemType::Saw), true);
        return false;
    }
    CollisionObject* victim = SoldierLookup::peer(peerId);
    // An id that finds no soldier is handled like a map contact, but without the clank.
    if (!victim) {
        contact_ = touching;
        return contact_;
    }
    if (checkMapCollision(victim)) return false;
    // Nothing here remembers earlier hits, so each call with touching set reports again.
    if (touching)
        reportMunitionHit(bodyPosition(), body_ ? cpBodyGetVelocity(body_) : cpvzero, toInt(ItemType::Saw),
                          kSawHit, peerId, ownerID_);
    return false;
}

void SAW::updateEffects(float dt) {
    ensureStreak();
    placeStreak();
    streak_->update(dt);
    weaponSprite_->setRotation(weaponSprite_->getRotation() - 800 * dt);
    soundTime_ += dt;
    if (static_cast<double>(soundTime_) > 0.3) {
        soundTime_ = 0;
        playWeaponSoundAtVP(kSoundSaw, bodyPosition(), 0.5f, 2.0f);
    }
}
