/*
 * Gives a held weapon its picture, values and placements, with no firing logic.
 */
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
    // The picture comes first, and a failure of either call ends init before anything is placed or
    // attached.
    if (!initPicture("machete.png") || !setValues(ItemType::Machete)) return false;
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
    // Shares kPrimary, so changing that pose moves both placements.
    placeHeld(kPrimary);
}

void MACHETE::setMapConfiguration() {
    placeOnMap();
}
