/*
 * Holds what soldier bodies have in common: the physics body with its box and head, damage, held
 * weapons and the melee ray. The body and shapes are owned here and freed in the destructor, while
 * their user data points back to the soldier so that physics queries can find it. Entering and
 * leaving the space is deferred until the physics step is over, with inSpace_ recording the wanted
 * state. Subclasses create the body, call the shared steps each frame and decide how weapons are
 * added and dropped.
 */
#include "soldier/SoldierController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "soldier/SoldierSounds.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

// The back pointers are cleared first, so nothing reached through the space finds a half-destroyed
// soldier. Shapes and body must leave the space before they are freed, and the shapes go before
// the body they refer to.
SoldierController::~SoldierController() {
    unSyncBody();
    takeOutOfSpace();
    primaryWeapon_.reset();
    sideWeapon_.reset();
    dualWeapon_.reset();
    soldierView_ = nullptr;
    if (headShape_) cpShapeFree(headShape_);
    if (boxShape_) cpShapeFree(boxShape_);
    if (body_) cpBodyFree(body_);
}

// Sets plain state only; the body and its shapes are left to the subclass, which calls this first.
bool SoldierController::init() {
    if (!CollisionObject::init()) return false;
    setHP(100);
    peerID_ = "0";
    inSpace_ = dead_ = core_.ducked = newContact_ = cannotDie_ = meleeActive_ = false;
    core_.duckTimer = meleeTime_ = 0;
    meleeEnd_ = cpvzero;
    hitSound_ = 6;
    alive_ = true;
    return true;
}

void SoldierController::reset() {
    if (!body_) return;
    cpBodySetVelocity(body_, cpvzero);
    cpBodySetForce(body_, cpvzero);
}

void SoldierController::addBodyShape() {
    if (inSpace_ || !body_ || !space) return;
    // The flag changes at once although the body goes in later, so a second call before the step
    // ends does nothing.
    inSpace_ = true;
    cpSpace* target = space;
    // From a collision handler the body goes in once the step is over; the
    // soldier is kept until then.
    eng::RefPtr<SoldierController> keep(this);
    // The state is tested again when the callback runs. If the soldier was removed meanwhile, the
    // flag is false and nothing is added; if it was removed and added again, the body may still be
    // in the space and must not be added twice.
    PhysicsManager::afterStep(target, [this, keep, target] {
        if (inSpace_ && !cpBodyGetSpace(body_)) putIntoSpace(target);
    });
}

void SoldierController::removeBodyShape() {
    if (!inSpace_) return;
    inSpace_ = false;
    eng::RefPtr<SoldierController> keep(this);
    // An add that follows in the same step sets the flag again, and then the body simply stays
    // where it is.
    PhysicsManager::afterStep(body_ ? cpBodyGetSpace(body_) : nullptr, [this, keep] {
        if (!inSpace_) takeOutOfSpace();
    });
}

// The body must not be in a space yet, as Chipmunk refuses to add it twice.
void SoldierController::putIntoSpace(cpSpace* target) {
    cpSpaceAddBody(target, body_);
    if (headShape_) cpSpaceAddShape(target, headShape_);
    if (boxShape_) cpSpaceAddShape(target, boxShape_);
}

// Each part is checked against its own space, so a repeated call, or one after a partial removal,
// does nothing for parts already out.
void SoldierController::takeOutOfSpace() {
    // The physics manager takes owned bodies out of a space it frees first.
    if (body_ && cpBodyGetSpace(body_)) cpSpaceRemoveBody(cpBodyGetSpace(body_), body_);
    if (headShape_ && cpShapeGetSpace(headShape_))
        cpSpaceRemoveShape(cpShapeGetSpace(headShape_), headShape_);
    if (boxShape_ && cpShapeGetSpace(boxShape_)) cpSpaceRemoveShape(cpShapeGetSpace(boxShape_), boxShape_);
}

void SoldierController::setJoyOffset(cpVect offset) {
    core_.joyOffsetX = static_cast<float>(offset.x);
    core_.joyOffsetY = static_cast<float>(offset.y);
}

void SoldierController::fire(float dt) {
    if (primaryWeapon_) primaryWeapon_->triggerPull(dt);
}

cpVect SoldierController::getFiringPoint() {
    return primaryWeapon_ ? primaryWeapon_->getDesignFiringPoint() : cpvzero;
}

cpVect SoldierController::getShellPoint() {
    return primaryWeapon_ ? primaryWeapon_->getShellPoint() : cpvzero;
}

void SoldierController::setPeerID(const std::string& id) {
    peerID_ = id;
    if (soldierView_) soldierView_->setUUID(id);
    arsenal_.setPeerID(id);
}

void SoldierController::setPeerName(const std::string& name) {
    if (soldierView_) soldierView_->setPlayerName(name);
}

bool SoldierController::isRight() {
    return soldierView_ && soldierView_->isRight();
}

void SoldierController::addDamage(float damage, const std::string& shooterPeerId, int ammoType,
                                  bool playSound) {
    // Hits on a soldier without health make no sound and leave the recorded shooter and ammo type
    // alone, so those of the fatal hit remain.
    if (getHP() > 0) {
        setDamagePeerId(shooterPeerId);
        damageAmmoType_ = ammoType;
        if (playSound) {
            // Damage up to 60 plays at 1.25, 100 at about 1.58, and 150 or more at 2.
            const float gain = std::clamp(0.75f + damage / 120.0f, 1.25f, 2.0f);
            const double r = Random::signedUnit();
            playHitSound(gain, static_cast<float>(1.0 + 0.25 * r));
        }
    }
    // A soldier that cannot die stops at 1 point instead of 0.
    const int floor = cannotDie_ ? 1 : 0;
    const float left = static_cast<float>(getHP()) - damage;
    // The fraction is cut off: 10 points minus 0.5 leaves 9, and 1 point minus 0.5 leaves 0, which
    // is fatal.
    if (left > static_cast<float>(floor))
        setHP(static_cast<int>(left));
    else
        setHP(floor);
}

void SoldierController::playHitSound(float gain, float pitch) {
    playSoldierSoundAt(hitSound_, getBodyPosition(), gain, pitch);
}

void SoldierController::removeAllWeapons() {
    removePrimaryWeapon();
    removeSecondaryWeapon();
    removeSideWeapon();
    removeDualWeapon();
}

void SoldierController::removeAllDependencies() {
    // Weapons go first, while the view they hang on is still there.
    removeAllWeapons();
    setSoldierView(nullptr);
}

// Body and shapes stay usable, but code that reads their user data now gets null and has to treat
// that as no soldier.
void SoldierController::unSyncBody() {
    if (!body_) return;
    cpBodySetUserData(body_, nullptr);
    if (boxShape_) cpShapeSetUserData(boxShape_, nullptr);
    if (headShape_) cpShapeSetUserData(headShape_, nullptr);
}

cpVect SoldierController::getBodyPosition() {
    return body_ ? cpBodyGetPosition(body_) : cpvzero;
}

cpVect SoldierController::getBodyVelocity() {
    return body_ ? cpBodyGetVelocity(body_) : cpvzero;
}

// Needs body_ and expects no shapes yet, because both pointers are overwritten. At scale 1 the box
// spans 60 across and runs from -30 to 20 in height, the peak reaches 45 and the head is centred
// at 35. The offset of 5 does not scale.
void SoldierController::buildBodyShapes(bool peaked, cpFloat headRadius, int collisionType) {
    const cpFloat s = playerScale;
    const cpVect peakedVerts[] = {cpv(-30 * s, -25 * s - 5), cpv(-30 * s, 25 * s - 5), cpv(0, 45 * s),
                                  cpv(30 * s, 25 * s - 5), cpv(30 * s, -25 * s - 5)};
    const cpVect flatVerts[] = {cpv(-30 * s, -25 * s - 5), cpv(-30 * s, 25 * s - 5), cpv(30 * s, 25 * s - 5),
                                cpv(30 * s, -25 * s - 5)};
    boxShape_ = peaked ? cpPolyShapeNew(body_, 5, peakedVerts, cpTransformIdentity, 0.0)
                       : cpPolyShapeNew(body_, 4, flatVerts, cpTransformIdentity, 0.0);
    cpShapeSetElasticity(boxShape_, 0.8f);
    cpShapeSetFriction(boxShape_, 0.1f);
    headShape_ = cpCircleShapeNew(body_, headRadius, cpv(0, 35 * s));
    cpShapeSetElasticity(headShape_, 0.5f);
    cpShapeSetFriction(headShape_, 0.1f);
    for (cpShape* shape : {boxShape_, headShape_}) {
        // The cast to Node matches the cast meleeVictim makes when it turns a shape back into its
        // owner.
        cpShapeSetUserData(shape, static_cast<eng::Node*>(this));
        setShapeCollision(shape, collisionType);
    }
}

// Only the two hands are stepped; carried weapons and grenades are not. The aim is set before the
// step, so a weapon works with this frame's angle.
void SoldierController::stepHeldWeapons(float dt, bool remote) {
    if (primaryWeapon_) {
        primaryWeapon_->setFireAngle(getFireAngle());
        if (remote)
            primaryWeapon_->updateRemoteItemStep(dt);
        else
            primaryWeapon_->updateItemStep(dt);
    }
    if (dualWeapon_) {
        dualWeapon_->setFireAngle(getDualFireAngle());
        if (remote)
            dualWeapon_->updateRemoteItemStep(dt);
        else
            dualWeapon_->updateItemStep(dt);
    }
    if (soldierView_) soldierView_->setDualWieldConfiguration(dualWeapon_.get() != nullptr);
}

// Any weapon other than the one in the off hand counts as the aiming hand's. The returned angle
// belongs to the same hand as the recoil.
float SoldierController::showRecoil(Weapon* weapon) {
    if (weapon == dualWeapon_.get()) {
        if (soldierView_) soldierView_->setDualRecoilRotation(weapon->getRecoil());
        return getDualFireAngle();
    }
    if (soldierView_) soldierView_->setPrimaryRecoilRotation(weapon->getRecoil());
    return getFireAngle();
}

void SoldierController::holdWeapon(Weapon* weapon, int holder, int z) {
    // Without a view the weapon stays in its slot but has no parent.
    if (!soldierView_) return;
    if (eng::Node* node = soldierView_->getHolder(static_cast<SoldierView::Holder>(holder)))
        node->addChild(weapon, z);
}

int SoldierController::dualHolderFor(const Weapon* weapon) {
    return weapon->isShieldMount() ? SoldierView::kShieldHolder : SoldierView::kBackArmHolder;
}

// Does nothing unless both weapons are held. Both leave their holders before the swap, because
// afterwards the two names stand for the exchanged weapons, and each is then configured and hung
// in its new place.
void SoldierController::switchWeapons() {
    if (!primaryWeapon_ || !secondaryWeapon_) return;
    primaryWeapon_->removeFromParentAndCleanup(false);
    secondaryWeapon_->removeFromParentAndCleanup(false);
    arsenal_.swapHands();
    if (soldierView_) soldierView_->setWeaponAngleOffset(primaryWeapon_->getArmAngle());
    primaryWeapon_->setPrimaryConfiguration();
    secondaryWeapon_->setSecondaryConfiguration();
    holdWeapon(primaryWeapon_.get(), SoldierView::kFrontArmHolder, 0);
    holdWeapon(secondaryWeapon_.get(), SoldierView::kTorsoHolder, 0);
    // Any switch drops the off-hand weapon, so a pair has to be completed after switching.
    removeDualWeapon();
    weaponsSwitched();
    if (soldierView_) soldierView_->setPrimaryMoveRotation(90);
}

// Receivers get a plain array, so the order is the contract: x, y, aim, velocity x, velocity y,
// peer id, ammo type. Without a view the grenade starts at the body's position.
void SoldierController::postGrenadeLaunched(int ammoType) {
    const cpVect p = soldierView_ ? soldierView_->getDualArmPoint() : getBodyPosition();
    const cpVect v = getBodyVelocity();
    eng::Array* payload = eng::Array::createWithCapacity(7);
    payload->addObject(eng::Float::create(static_cast<float>(p.x)));
    payload->addObject(eng::Float::create(static_cast<float>(p.y)));
    payload->addObject(eng::Float::create(getFireAngle()));
    payload->addObject(eng::Float::create(static_cast<float>(v.x)));
    payload->addObject(eng::Float::create(static_cast<float>(v.y)));
    payload->addObject(eng::String::create(getPeerID()));
    payload->addObject(eng::Integer::create(ammoType));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::GrenadeLaunched,
                                                                          payload);
}

// Pushes along the raw fire angle, not the view's aim, which this method is about to swing.
// Applied at the body's position, the impulse doesn't turn the body.
void SoldierController::startMeleeLunge(cpFloat impulse) {
    const float a = -fireAngle_ * kRadiansPerDegree;
    const cpVect dir = cpvnormalize(cpv(std::cos(a), std::sin(a)));
    cpBodyApplyImpulseAtWorldPoint(body_, cpvmult(dir, impulse), cpBodyGetPosition(body_));
    if (soldierView_) {
        soldierView_->setPrimaryMoveRotation(200);
        soldierView_->setFiringAngleOffset(-90);
    }
    meleeActive_ = true;
    // Until the first ray is cast, the end of the blow is the soldier's own position.
    meleeEnd_ = cpBodyGetPosition(body_);
}

CollisionObject* SoldierController::meleeVictim() {
    if (!primaryWeapon_ || !space) return nullptr;
    const cpVect from = cpBodyGetPosition(body_);
    const cpVect dir = cpvnormalize(cpvsub(primaryWeapon_->getDesignFiringPoint(), from));
    // The blow grows outwards with time, from 25 at the start to 40 after 0.2 s, and stops at the
    // weapon's own length.
    const float reach = std::min(static_cast<float>(primaryWeapon_->getMeleeLength()), 25 + 75 * meleeTime_);
    meleeEnd_ = cpvadd(from, cpvmult(dir, reach));
    cpSegmentQueryInfo hit{};
    // Only the first shape on the ray counts, so anything the mask includes shields whoever stands
    // behind it.
    const cpShape* shape = segmentQueryFirst(space, from, meleeEnd_, 0, queryFilter(kMaskMelee), &hit);
    if (!shape) return nullptr;
    // Compared as whole values, not as bits: a shape that belongs to further categories as well is
    // no victim.
    const cpBitmask layers = cpShapeGetFilter(shape).categories;
    if (layers != kCollisionRemoteSoldier && layers != kCollisionDrone) return nullptr;
    auto* victim = dynamic_cast<CollisionObject*>(static_cast<eng::Node*>(cpShapeGetUserData(shape)));
    // The ray starts inside the soldier's own body, so its own shapes can be what it finds.
    return victim != this ? victim : nullptr;
}
