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
    cpBodySetAngularVelocity(body, 0);
}

FLAG::~FLAG() = default;

bool FLAG::initFlag(const char* frame, ItemType type) {
    if (!initPicture(frame)) return false;
    addZoomLevels(ZoomLevels{{{1.0f, 1}, {0, 0}, {0, 0}}});
    fireInterval_ = 1.0f;
    reloadTime_ = 1.0f;
    spread_ = 1.0f;
    recoil_ = 25;
    setAmmo(1);
    setClip(1);
    clipCapacity_ = ammoCapacity_ = 0;
    viewOffset_ = 40;
    meleeWeapon_ = true;
    meleeDamage_ = 20;
    meleeLength_ = 70;
    damage_ = range_ = 0;
    dualWield_ = dualWieldPrimaryOnly_ = false;
    weightFactor_ = 0.8f;
    firingOffset_ = cpv(105, 15);
    shellOffset_ = cpv(50, 15);
    lifetime_ = 30;
    if (body_) cpBodySetVelocityUpdateFunc(body_, flagBodyVelocityFunc);
    setMapConfiguration();
    addChild(weaponSprite_.get(), 0);
    ammoType_ = type;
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
    setPosition(eng::Point());
    setRotation(0);
    setScale(playerScale);
}
