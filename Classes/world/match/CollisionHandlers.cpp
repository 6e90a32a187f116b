/*
 * Tells soldiers, drones and launched items what they touch, and decides which contacts the
 * physics ignores. registerAll hooks callbacks to pairs of collision types, and Chipmunk then
 * calls them as the space steps. A callback finds the owners through the shapes' nodes, then
 * records the contact on them or refuses it. A refusal in a begin callback lasts until the shapes
 * part, one in a pre-solve callback for that step only, and a refused contact does not reach
 * post-solve.
 */
#include "world/match/CollisionHandlers.h"

#include <cmath>
#include <string>

#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierSounds.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "world/CollisionObject.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"

namespace {

// The collision type tells the owner's class: shapes of actors (local,
// code-driven and remote soldiers, drones) belong to collision objects, and
// launched items to items. So no type look-up runs per contact.
CollisionObject* actorOf(const cpShape* shape) {
    return static_cast<CollisionObject*>(PhysicsManager::nodeOfShape(shape));
}

SoldierController* soldierOf(const cpShape* shape) {
    CollisionObject* actor = actorOf(shape);
    return actor && actor->isSoldier() ? static_cast<SoldierController*>(actor) : nullptr;
}

Item* itemOf(const cpShape* shape) {
    return static_cast<Item*>(PhysicsManager::nodeOfShape(shape));
}

int typeOf(const cpShape* shape) {
    return static_cast<int>(cpShapeGetCollisionType(shape));
}

// A ducked soldier's head passes through tiles.
bool isDuckedHead(SoldierController* soldier, const cpShape* shape) {
    return soldier->isDucked() && shape == soldier->getHeadShape();
}

}  // namespace

void CollisionHandlers::registerAll(cpSpace* target) {
    struct Row {
        int a, b;
        cpCollisionBeginFunc begin;
        cpCollisionPreSolveFunc preSolve;
        cpCollisionPostSolveFunc postSolve;
        cpCollisionSeparateFunc separate;
    };
    // The order within a pair matters: Chipmunk hands a callback its shapes in the order of the
    // types given here, and the callbacks cast the owners accordingly. With the two swapped, an
    // item would be treated as an actor.
    const Row rows[] = {
        {kCollisionTile, kCollisionLocalSoldier, tileBegin, tilePreSolve, soldierLanding, nullptr},
        {kCollisionTile, kCollisionDrone, nullptr, nullptr, droneContact, nullptr},
        {kCollisionTile, kCollisionLaunched, itemContactOn, nullptr, nullptr, itemContactOff},
        {kCollisionRemoteSoldier, kCollisionLaunched, actorHitsItem, nullptr, nullptr, nullptr},
        {kCollisionDrone, kCollisionLaunched, actorHitsItem, nullptr, nullptr, nullptr},
        {kCollisionLocalSoldier, kCollisionLaunched, actorHitsItem, nullptr, nullptr, nullptr},
        {kCollisionShield, kCollisionLocalSoldier, shieldAgainstHolder, nullptr, nullptr, nullptr},
        {kCollisionShield, kCollisionLaunched, itemContactOn, nullptr, nullptr, itemContactOff},
    };
    for (const Row& row : rows) {
        cpCollisionHandler* handler = cpSpaceAddCollisionHandler(target, static_cast<cpCollisionType>(row.a),
                                                                 static_cast<cpCollisionType>(row.b));
        // Unset callbacks keep the library's defaults (accept, do nothing).
        if (row.begin) handler->beginFunc = row.begin;
        if (row.preSolve) handler->preSolveFunc = row.preSolve;
        if (row.postSolve) handler->postSolveFunc = row.postSolve;
        if (row.separate) handler->separateFunc = row.separate;
    }
}

int CollisionHandlers::landingSoundFor(double penetration) {
    // Chipmunk reports overlap as a negative distance, so only its size is compared.
    const double depth = std::fabs(penetration);
    if (depth > kHardLanding) return kHardLandingSound;
    if (depth > kSoftLanding) return kSoftLandingSound;
    return -1;
}

cpBool CollisionHandlers::tileBegin(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, tile, body);
    (void)tile;
    auto* soldier = soldierOf(body);
    if (!soldier) return cpTrue;
    // Moving down when the touch begins gives the jump back; a touch on the way up does not. This
    // comes before the head test, so even a ducked head that passes through the tile resets it.
    if (cpBodyGetVelocity(cpShapeGetBody(body)).y < 0) soldier->setJumpUsed(false);
    return isDuckedHead(soldier, body) ? cpFalse : cpTrue;
}

// Repeats the head test each step, since a soldier may duck after his head has touched a tile,
// when tileBegin no longer runs.
cpBool CollisionHandlers::tilePreSolve(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, tile, body);
    (void)tile;
    auto* soldier = soldierOf(body);
    if (!soldier) return cpTrue;
    return isDuckedHead(soldier, body) ? cpFalse : cpTrue;
}

// Runs after each step that solves the contact, not just on the first touch, so the timer keeps a
// resting soldier from sounding every step.
void CollisionHandlers::soldierLanding(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, tile, body);
    (void)tile;
    auto* soldier = soldierOf(body);
    if (!soldier || cpArbiterGetCount(arb) < 1) return;
    // Code-driven soldiers share the type but land silently.
    if (hostSoldier && static_cast<SoldierController*>(hostSoldier) == soldier &&
        hostSoldier->getLandingSoundTimer() > kLandingSoundInterval) {
        const int effect = landingSoundFor(cpArbiterGetDepth(arb, 0));
        if (effect >= 0) playSoldierSound(effect, 1.0f, 1.0f);
        // Restarts even when the contact was too shallow for a sound, so a hard landing soon after
        // a light touch stays silent.
        hostSoldier->setLandingSoundTimer(0);
    }
    if (body != soldier->getBoxShape()) return;
    const cpVect point = cpArbiterGetPointA(arb, 0);
    const eng::Point& at = soldier->getPosition();
    const double dx = point.x - at.x;
    const double dy = point.y - at.y;
    // The point must lie further below the soldier's position than beside it: an offset of (10,
    // -30) is a foot contact, (30, -10) is only a contact.
    if (dy < 0 && std::fabs(dy) > std::fabs(dx)) soldier->setFootContact(true);
    soldier->setContact(true);
}

void CollisionHandlers::droneContact(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, tile, drone);
    (void)tile;
    if (auto* actor = actorOf(drone)) actor->setContact(true);
}

cpBool CollisionHandlers::itemContactOn(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, other, flying);
    // Tiles and shields always stop the item; it only hears of the contact.
    if (auto* item = itemOf(flying)) item->setContact(true, "", typeOf(other));
    return cpTrue;
}

void CollisionHandlers::itemContactOff(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, other, flying);
    // Passes the touched shape's type just as itemContactOn did, so both calls describe the same
    // contact.
    if (auto* item = itemOf(flying)) item->setContact(false, "", typeOf(other));
}

cpBool CollisionHandlers::actorHitsItem(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, actorShape, item);
    auto* actor = actorOf(actorShape);
    if (!actor) return cpTrue;
    const std::string peerId = actor->getPeerID();
    if (peerId == sargePeerId) return cpFalse;
    // The item in flight decides whether it bounces off the actor.
    auto* flying = itemOf(item);
    if (!flying) return cpTrue;
    // The answer holds until the two shapes part, as these pairs have no pre-solve callback to ask
    // again.
    return flying->setContact(true, peerId, typeOf(actorShape)) ? cpTrue : cpFalse;
}

cpBool CollisionHandlers::shieldAgainstHolder(cpArbiter* arb, cpSpace*, cpDataPointer) {
    CP_ARBITER_GET_SHAPES(arb, shield, body);
    auto* soldier = soldierOf(body);
    if (!soldier) return cpTrue;
    // User data is an untyped pointer, so the weapon is cast to eng::Node before the comparison; a
    // cast straight from Weapon could give another address. Another soldier's shield does not
    // match and blocks as usual.
    const void* shieldItem = cpBodyGetUserData(cpShapeGetBody(shield));
    Weapon* dual = soldier->getDualWeapon();
    // A shield does not push the soldier who holds it.
    if (dual && shieldItem == static_cast<const void*>(static_cast<eng::Node*>(dual))) return cpFalse;
    return cpTrue;
}
