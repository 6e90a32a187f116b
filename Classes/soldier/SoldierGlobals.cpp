#include "soldier/SoldierGlobals.h"

#include "soldier/SoldierHostController.h"
#include "weapons/SoldierLookup.h"

SoldierHostController* hostSoldier = nullptr;
eng::Dictionary* peerSoldiers = nullptr;

namespace {

// Lets the weapons find the soldiers these globals point to.
const bool lookupFilled = [] {
    SoldierLookup& lookup = SoldierLookup::shared();
    lookup.localSoldier = []() -> CollisionObject* { return hostSoldier; };
    lookup.peerSoldier = [](const std::string& id) -> CollisionObject* {
        return peerSoldiers ? peerSoldiers->objectAs<SoldierController>(id) : nullptr;
    };
    return true;
}();

}  // namespace
