/*
 * Hands the shared Grenade code one read-only table of constants through spec().
 */
#include "weapons/EMPNADE.h"

namespace {

const GrenadeSpec kSpec{ItemType::EmpNade, "empNade.png", 1.75, false, 0.99, -250, 0.1f, 0.99f};

}  // namespace

EMPNADE* EMPNADE::create() {
    return eng::createObject<EMPNADE>();
}

const GrenadeSpec& EMPNADE::spec() const {
    return kSpec;
}
