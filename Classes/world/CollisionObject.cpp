/*
 * Resets the contact and damage state and moves contact flags from one step to the next.
 */
#include "world/CollisionObject.h"

CollisionObject* CollisionObject::create() {
    return eng::createObject<CollisionObject>();
}

bool CollisionObject::init() {
    if (!eng::Node::init()) return false;
    isCONTACT_ = false;
    newContact_ = newFootContact_ = false;
    contact_ = footContact_ = false;
    damagePeerId_ = "0";
    damageAmmoType_ = 0;
    teamId_ = 0;
    return true;
}

// Copying must come before clearing, or the step's contacts would be lost.
void CollisionObject::latchContacts() {
    contact_ = newContact_;
    footContact_ = newFootContact_;
    newContact_ = false;
    newFootContact_ = false;
}
