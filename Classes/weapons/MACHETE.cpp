#include "weapons/MACHETE.h"

#include "engine/Sprite.h"

namespace {

const Placement kPrimary{eng::Point(25, -5), eng::Point(0.1f, 0.5f), -40};
const Placement kSecondary{eng::Point(-20, 5), eng::Point(0.5f, 0.5f), 65};

}  // namespace

MACHETE* MACHETE::create() {
    return eng::createObject<MACHETE>();
}

bool MACHETE::init() {
    if (!initPicture("machete.png")) return false;
    meleeWeapon_ = true;
    dualWield_ = true;
    dualWieldPrimaryOnly_ = true;
    fireInterval_ = 0.6f;
    reloadTime_ = 2;
    spread_ = 1;
    recoil_ = 25;
    setAmmo(1);
    setClip(1);
    clipCapacity_ = ammoCapacity_ = 0;
    viewOffset_ = 40;
    damage_ = range_ = 0;
    meleeDamage_ = 100;
    meleeLength_ = 40;
    weightFactor_ = 0.9f;
    firingOffset_ = cpv(105, 15);
    shellOffset_ = cpv(50, 15);
    addZoomLevels(ZoomLevels{{{1.0f, 1}, {0, 0}, {0, 0}}});
    ammoType_ = ItemType::Machete;
    setMapConfiguration();
    addChild(weaponSprite_.get(), 0);
    return true;
}

void MACHETE::setPrimaryConfiguration() {
    placeHeld(kPrimary);
}

void MACHETE::setSecondaryConfiguration() {
    placeHeld(kSecondary);
}

void MACHETE::setDualConfiguration() {
    placeHeld(kPrimary);
}

void MACHETE::setMapConfiguration() {
    placeOnMap();
}
