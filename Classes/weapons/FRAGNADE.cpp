/*
 * Hands the shared grenade code one constant record; the flight, fuse and placements stay there.
 */
#include "weapons/FRAGNADE.h"

namespace {

const GrenadeSpec kSpec{ItemType::FragNade, "grenade.png", 1.75, false, 0.99, -250, 0.1f, 0.99f};

}  // namespace

FRAGNADE* FRAGNADE::create() {
    return eng::createObject<FRAGNADE>();
}

const GrenadeSpec& FRAGNADE::spec() const {
    return kSpec;
}
