#include "weapons/Weapon.h"

#include "world/WorldGlobals.h"

Weapon* Weapon::create() {
    return eng::createObject<Weapon>();
}

bool Weapon::init() {
    if (!Item::init()) return false;
    fireDelegate_ = nullptr;
    fireAngle_ = 0;
    zoomScale_ = 1.0f;
    weightFactor_ = 1.0f;
    return true;
}

cpVect Weapon::getDesignFiringPoint() const {
    const eng::Point world = convertToWorldSpace(
        eng::Point(static_cast<float>(firingOffset_.x), static_cast<float>(firingOffset_.y)));
    return cpv(world.x, world.y);
}
