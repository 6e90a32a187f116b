/*
 * Owns a body and a shape and moves them in and out of the physics space, which refuses changes
 * while it is stepping. addBodyShape and removeBodyShape therefore record the request in inSpace_
 * at once and leave the change to a deferred action that checks the flag again. The base class
 * makes no body, so these paths allow for null.
 */
#include "weapons/Item.h"

#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"

Item* Item::create() {
    return eng::createObject<Item>();
}

Item::~Item() {
    removeAllChildrenWithCleanup(true);
    unSyncBody();
    // unSyncBody returns early when there is no shape, so the body's pointer is cleared here as
    // well.
    if (body_) cpBodySetUserData(body_, nullptr);
    // The space may already be gone (the stage frees it last) or be another one.
    if (shape_ && cpShapeGetSpace(shape_)) cpSpaceRemoveShape(cpShapeGetSpace(shape_), shape_);
    if (body_ && cpBodyGetSpace(body_)) cpSpaceRemoveBody(cpBodyGetSpace(body_), body_);
    // Chipmunk requires both to be out of their space before they are freed.
    if (shape_) cpShapeFree(shape_);
    if (body_) cpBodyFree(body_);
}

bool Item::init() {
    if (!eng::Node::init()) return false;
    contact_ = firing_ = inSpace_ = false;
    damping_ = 0;
    gravity_ = cpvzero;
    playerID_.clear();
    hostID_ = "0";
    timeSinceShot_ = updateElapsed_ = restCount_ = broadcastElapsed_ = 0;
    normal_ = cpvzero;
    isNew_ = true;
    locked_ = false;
    lockElapsed_ = 0;
    isGrabable_ = true;
    isManaged_ = isMapSpawn_ = false;
    uuid_.clear();
    return true;
}

void Item::addBodyShape() {
    if (inSpace_ || !space || !body_) return;
    inSpace_ = true;
    // The action uses the space current at the time of the request, even if the global changes
    // before it runs.
    cpSpace* target = space;
    // Asked for from a collision handler or a query, the body goes in once the
    // space unlocks; the item is kept until then.
    eng::RefPtr<Item> keep(this);
    PhysicsManager::afterStep(target, [this, keep, target] {
        // A removal requested in the meantime has cleared the flag, and a body already in a space
        // must not be added twice.
        if (!inSpace_ || cpBodyGetSpace(body_)) return;
        cpSpaceAddBody(target, body_);
        if (shape_) cpSpaceAddShape(target, shape_);
    });
}

void Item::removeBodyShape() {
    if (!inSpace_) return;
    inSpace_ = false;
    eng::RefPtr<Item> keep(this);
    PhysicsManager::afterStep(body_ ? cpBodyGetSpace(body_) : nullptr, [this, keep] {
        // A newer request to add the body cancels this removal.
        if (inSpace_) return;
        if (body_ && cpBodyGetSpace(body_)) cpSpaceRemoveBody(cpBodyGetSpace(body_), body_);
        if (shape_ && cpShapeGetSpace(shape_)) cpSpaceRemoveShape(cpShapeGetSpace(shape_), shape_);
    });
}

void Item::syncBody() {
    if (!shape_) return;
    cpShapeSetUserData(shape_, static_cast<eng::Node*>(this));
    if (body_) cpBodySetUserData(body_, static_cast<eng::Node*>(this));
}

void Item::unSyncBody() {
    if (!shape_) return;
    cpShapeSetUserData(shape_, nullptr);
    if (body_) cpBodySetUserData(body_, nullptr);
}

bool Item::setContact(bool contact, const std::string&, int) {
    contact_ = contact;
    return contact_;
}
