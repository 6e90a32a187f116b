/*
 * Resolves a peer id to a soldier, trying the local one first and then the peer lookup.
 */
#include "weapons/SoldierLookup.h"

SoldierLookup& SoldierLookup::shared() {
    static SoldierLookup lookup;
    return lookup;
}

CollisionObject* SoldierLookup::anyPlayer(const std::string& id) {
    CollisionObject* soldier = local();
    if (soldier && soldier->getPeerID() == id) return soldier;
    return peer(id);
}
