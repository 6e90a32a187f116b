/*
 * Gives the shared grenade code its constants, with the fuse compared in double precision.
 */
#include "weapons/GASNADE.h"

namespace {

const GrenadeSpec kSpec{ItemType::GasNade, "gasNade.png", 1.2, true, 0.6, -300, 0.6f, 0.8f};

}  // namespace

GASNADE* GASNADE::create() {
    return eng::createObject<GASNADE>();
}

const GrenadeSpec& GASNADE::spec() const {
    return kSpec;
}
