/*
 * Gives the item a second body and shape that block things while the shield is held in the dual
 * placement and leave the space when it goes back to the map. The body is not moved by physics:
 * each step trackShield sets its position and angle from the holder's aim. Changes go through
 * afterStep, so shieldInSpace_ holds the wanted state at once and the space may follow later.
 * initBody must come before setDualConfiguration, which uses the body unchecked.
 */
#include "weapons/RIOTSHIELD.h"

#include "engine/Sprite.h"
#include "shell/Helpers.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"

namespace {

const Placement kDual{eng::Point(17, 5), eng::Point(0.1f, 0.5f), 0};

// The shield never moves by itself between its placements.
void shieldAtRest(cpBody* body, cpVect, cpFloat, cpFloat) {
    cpBodySetVelocity(body, cpvzero);
    cpBodySetAngularVelocity(body, 0);
}

// Runs a change of the space now, or after the step that is running.
void changeSpace(cpSpace* target, PhysicsManager::Work work) {
    if (!target) return;
    PhysicsManager::afterStep(target, std::move(work));
}

}  // namespace

RIOTSHIELD* RIOTSHIELD::create() {
    return eng::createObject<RIOTSHIELD>();
}

RIOTSHIELD::~RIOTSHIELD() {
    // Chipmunk keeps plain pointers, so both leave their space before either is freed.
    if (shieldShape_ && cpShapeGetSpace(shieldShape_))
        cpSpaceRemoveShape(cpShapeGetSpace(shieldShape_), shieldShape_);
    if (shieldBody_ && cpBodyGetSpace(shieldBody_))
        cpSpaceRemoveBody(cpBodyGetSpace(shieldBody_), shieldBody_);
    if (shieldShape_) cpShapeFree(shieldShape_);
    if (shieldBody_) cpBodyFree(shieldBody_);
}

bool RIOTSHIELD::init() {
    if (!initPicture("shield.png") || !setValues(ItemType::RiotShield)) return false;
    shieldInSpace_ = false;
    setMapConfiguration();
    addChild(weaponSprite_.get(), 0);
    return true;
}

void RIOTSHIELD::initBody() {
    Weapon::initBody();
    if (shieldBody_) return;
    shieldBody_ = cpBodyNew(0.1f, 5.0);
    cpBodySetVelocityUpdateFunc(shieldBody_, shieldAtRest);
    cpBodySetUserData(shieldBody_, static_cast<eng::Node*>(this));
    const double s = playerScale;
    // The box is 14 by 80 before scaling; a playerScale of 0.5 would make it 7 by 40.
    const cpVect box[] = {cpv(-7 * s, -40 * s), cpv(-7 * s, 40 * s), cpv(7 * s, 40 * s), cpv(7 * s, -40 * s)};
    shieldShape_ = cpPolyShapeNew(shieldBody_, 4, box, cpTransformIdentity, 0.0);
    setShapeCollision(shieldShape_, kCollisionShield);
    cpShapeSetElasticity(shieldShape_, 0.1f);
    cpShapeSetFriction(shieldShape_, 0.9f);
    // With no user data the laser finds no actor behind this shape, so the shield absorbs the
    // beam.
    cpShapeSetUserData(shieldShape_, nullptr);
}

void RIOTSHIELD::addBodyShape2() {
    cpBodySetUserData(shieldBody_, static_cast<eng::Node*>(this));
    if (shieldInSpace_ || !space) return;
    // Set before the work runs, so a second call during the same step queues nothing more.
    shieldInSpace_ = true;
    // The closure holds a reference to the item, whose destructor frees this body and shape; they
    // therefore outlive the queued work.
    changeSpace(space, [body = shieldBody_, shape = shieldShape_, target = space,
                        keep = eng::RefPtr<RIOTSHIELD>(this)] {
        if (!cpSpaceContainsBody(target, body)) cpSpaceAddBody(target, body);
        if (!cpSpaceContainsShape(target, shape)) cpSpaceAddShape(target, shape);
    });
}

void RIOTSHIELD::removeBodyShape2() {
    cpBodySetUserData(shieldBody_, nullptr);
    if (!shieldInSpace_) return;
    shieldInSpace_ = false;
    cpSpace* target = cpBodyGetSpace(shieldBody_);
    // The body has no space yet if its addition is still queued, so the removal is sent to the
    // current one.
    if (!target) target = space;
    changeSpace(target, [body = shieldBody_, shape = shieldShape_, keep = eng::RefPtr<RIOTSHIELD>(this)] {
        if (cpSpace* in = cpBodyGetSpace(body)) cpSpaceRemoveBody(in, body);
        if (cpSpace* in = cpShapeGetSpace(shape)) cpSpaceRemoveShape(in, shape);
    });
}

void RIOTSHIELD::removeBodyShape() {
    Item::removeBodyShape();
    removeBodyShape2();
}

void RIOTSHIELD::trackShield() {
    if (!shieldInSpace_) return;
    const cpVect point = pointInWorldLayer(cpv(47, 5));
    cpBodySetPosition(shieldBody_, point);
    cpBodySetAngle(shieldBody_, -getFireAngle() * kRadiansPerDegree);
}

void RIOTSHIELD::updateItemStep(float) {
    trackShield();
}

void RIOTSHIELD::updateRemoteItemStep(float) {
    trackShield();
}

void RIOTSHIELD::setDualConfiguration() {
    placeHeld(kDual);
    addBodyShape2();
}

void RIOTSHIELD::setMapConfiguration() {
    placeOnMap(90);
    // init calls this before initBody has made the second body, hence both checks.
    if (shieldShape_) setShapeCollision(shieldShape_, kCollisionShield);
    if (shieldBody_) removeBodyShape2();
}
