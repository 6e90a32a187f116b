/*
 * Builds a flag from the picture and kind that a subclass passes to initFlag, and poses it for
 * being carried or lying loose. The held poses go through placeHeld, while the map pose sets
 * sprite and node directly.
 */
#include "weapons/FLAG.h"

#include "engine/Sprite.h"
#include "shell/Helpers.h"
#include "world/WorldGlobals.h"

namespace {

const Placement kPrimary{eng::Point(38, 30), eng::Point(0.5f, 0.5f), -80};
const Placement kSecondary{eng::Point(-22, 15), eng::Point(0.5f, 0.5f), -130};
const Placement kDual{eng::Point(25, -5), eng::Point(0.1f, 0.5f), -40};

}  // namespace

void flagBodyVelocityFunc(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    updateBodyVelocity(body, gravity, damping, dt);
    // Must come after the shared update, so that any spin it produced is discarded.
    cpBodySetAngularVelocity(body, 0);
}

FLAG::~FLAG() = default;

bool FLAG::initFlag(const char* frame, ItemType type) {
    if (!initPicture(frame) || !setValues(type)) return false;
    // Without a body there is nothing to hook, and setup simply goes on.
    if (body_) cpBodySetVelocityUpdateFunc(body_, flagBodyVelocityFunc);
    setMapConfiguration();
    addChild(weaponSprite_.get(), 0);
    return true;
}

void FLAG::setPrimaryConfiguration() {
    placeHeld(kPrimary);
}

void FLAG::setSecondaryConfiguration() {
    placeHeld(kSecondary);
}

void FLAG::setDualConfiguration() {
    placeHeld(kDual);
}

void FLAG::setMapConfiguration() {
    age_ = 0;
    weaponSprite_->setPosition(eng::Point(0, 50));
    weaponSprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    weaponSprite_->setRotation(-90);
    // The node's own position, rotation and scale are reset too, so nothing from a held pose
    // remains.
    setPosition(eng::Point());
    setRotation(0);
    setScale(playerScale);
}
