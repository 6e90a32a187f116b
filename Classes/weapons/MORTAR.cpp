/*
 * Gives the munition base a shell with its own body, gravity, fuse and bounce sound. Each step
 * turns the shell, updates its trail and advances its clock until the fuse sets firing_, after
 * which the step does nothing more than hold two counters at zero.
 */
#include "weapons/MORTAR.h"

#include <cstdlib>

#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "shell/Random.h"
#include "weapons/WeaponSounds.h"
#include "world/WorldGlobals.h"

namespace {

cpShape* shellShape(cpBody* body) {
    // A 5-unit segment with radius 2.5, so the shell measures 10 by 5 overall.
    return cpSegmentShapeNew(body, cpv(0, -2.5), cpv(0, 2.5), 2.5);
}

}  // namespace

MORTAR* MORTAR::create() {
    return eng::createObject<MORTAR>();
}

bool MORTAR::init() {
    return initMunition(ItemType::Mortar, "mortar.png");
}

void MORTAR::initBody() {
    makeBody(0.08f, 8, shellShape, 0.2f, 0.99f);
    damping_ = 0.99;
    gravity_ = cpv(0, -250);
}

void MORTAR::setMapConfiguration() {
    Munition::setMapConfiguration();
    // Replaces the plain value from initBody with one scaled by the world's factor: 0.5 would give
    // -125.
    gravity_ = cpv(0, -250 * gravityFactor);
}

void MORTAR::updateItemStep(float dt) {
    restCount_ = 0;
    broadcastElapsed_ = 0;
    if (firing_) return;
    turnTowardsFlight();
    // Must run on each step, as it advances the timeSinceShot_ tested below.
    updateEffects(dt);
    if (static_cast<double>(timeSinceShot_) > 1.1) firing_ = true;
}

void MORTAR::updateEffects(float dt) {
    ensureStreak();
    if (timeSinceShot_ > 0.05f) placeStreak();
    streak_->update(dt);
    timeSinceShot_ += dt;
}

bool MORTAR::setContact(bool touching, const std::string& peerId, int) {
    // Touching its owner never counts as contact, and clears any earlier one.
    if (peerId == ownerID_) {
        contact_ = false;
        return false;
    }
    // Sounds only when contact begins, not while it lasts.
    if (touching && !contact_)
        playWeaponSoundAt(Random::signedUnit() > 0 ? kSoundGrenade1 : kSoundGrenade2, bodyPosition());
    contact_ = touching;
    return touching;
}

eng::Texture2D* MORTAR::getWeaponTexture() const {
    return weaponSprite_->getTexture();
}

eng::Rect MORTAR::getWeaponRect() const {
    return weaponSprite_->getTextureRect();
}
