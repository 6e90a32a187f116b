#pragma once
// The soldiers as the weapons see them: the soldiers live in the layer above,
// which fills these when it starts (null answers until then and outside a
// match).
#include <functional>
#include <string>

#include "weapons/PowerUpTarget.h"
#include "world/CollisionObject.h"

struct SoldierLookup {
    // The local soldier.
    std::function<CollisionObject*()> localSoldier;
    // Another player's soldier by peer id.
    std::function<CollisionObject*(const std::string&)> peerSoldier;
    // The local soldier for the power-ups.
    PowerUpTarget* powerUpTarget = nullptr;

    static SoldierLookup& shared();
    static CollisionObject* local() { return shared().localSoldier ? shared().localSoldier() : nullptr; }
    static CollisionObject* peer(const std::string& id) {
        return shared().peerSoldier ? shared().peerSoldier(id) : nullptr;
    }
    // The local soldier or another player's with that peer id.
    static CollisionObject* anyPlayer(const std::string& id);
};
