/*
 * Runs the local player's soldier. Each updateStep advances the timers, melee, item modifiers and
 * the movement core, settles death and health, then passes the pose to the view and steps the held
 * weapons. A weapon taken up enters through addWeapon, where the arsenal chooses the slot and
 * calls back into the methods here that fill it; it leaves through dropWeapon. The arsenal and the
 * named weapon members reach the same slots, so a slot must be emptied before it is filled again.
 * The rest of the game hears of changes through notifications, mostly posted once the slots are up
 * to date.
 */
#include "soldier/SoldierHostController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierSounds.h"
#include "soldier/SoldierView.h"
#include "weapons/DamageReport.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

SoldierHostController* SoldierHostController::create() {
    return initialised(new SoldierHostController());
}

// A weapon can outlive the soldier if something else still refers to it, so its fire delegate is
// cleared before the slot lets go; otherwise a later shot would call into a destroyed soldier.
SoldierHostController::~SoldierHostController() {
    // Held weapons are released without going into the world.
    for (eng::RefPtr<Weapon>* slot : {&primaryWeapon_, &secondaryWeapon_, &dualWeapon_})
        if (*slot) {
            (*slot)->setFireDelegate(nullptr);
            (*slot)->removeFromParentAndCleanup(false);
            slot->reset();
        }
    sideWeapon_.reset();
}

bool SoldierHostController::init() {
    if (!SoldierController::init()) return false;
    core_.power = 100;
    core_.powerIdleTime = healthRegenTimer_ = core_.airTime = core_.flipTimer = 0;
    displayedHP_ = 100;
    displayedPower_ = 100;
    maxHP_ = 100;
    walkForce = 190;
    jetForce = 325;
    viewOffset_ = 0;
    viewZoom_ = 0;
    landingSoundTimer_ = 0;
    massFactor_ = 0.1f;
    grenadeCapacity = 4;
    core_.stepSoundTimer = 0;
    accuracyModifier = healthRegenRate = powerRegenFactor = meleeDamageFactor = powerDrainFactor = 1.0f;
    meleeGauge_ = 0;
    // Arrays that already exist are kept, so running init again does not replace them.
    if (!modifiers_) modifiers_ = eng::Array::create();
    if (!grenades_) grenades_ = eng::Array::create();
    matchOver = false;
    core_.jetSoundTimer = 0.75f;
    core_.thrust = core_.move = newContact_ = meleeActive_ = false;
    core_.thrustFactor = meleeTime_ = fireAngle_ = 0;
    core_.joyOffsetX = core_.joyOffsetY = 0;
    core_.damping = 0.5f;
    core_.gravity = cpv(0, core_.getRules().flyGravity);
    core_.maxPower = 100;
    // maxPower has to be set first, because the starting power is read from it.
    setPower(static_cast<float>(core_.maxPower));
    setHP(100);
    initBody();
    initShape();
    reset();
    return true;
}

void SoldierHostController::initBody() {
    if (body_) return;
    // With the mass of 0.1 set in init the moment is 0.1 * 200 = 20. massFactor_ must therefore
    // have its value before this runs.
    body_ = cpBodyNew(massFactor_, massFactor_ * 200);
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    cpBodySetVelocityUpdateFunc(body_, &SoldierHostController::updateHostBodyVelocity);
}

// Needs the body, so initBody has to come first; without a body, or with the shapes already built,
// nothing happens.
void SoldierHostController::initShape() {
    if (!body_ || boxShape_) return;
    const cpFloat s = playerScale;
    buildBodyShapes(false, 0.75 * 35 * s, kCollisionLocalSoldier);
    core_.attach(body_, boxShape_);
}

void SoldierHostController::updateHostBodyVelocity(cpBody* body, cpVect gravity, cpFloat damping,
                                                   cpFloat dt) {
    // Only the soldier's own body has this function (initBody), so its user data is the soldier.
    auto* node = static_cast<eng::Node*>(cpBodyGetUserData(body));
    // The void pointer has to come back as the same Node type it was stored as in initBody. Only
    // then can the cast to the soldier class adjust the address correctly.
    auto* soldier = static_cast<SoldierController*>(node);
    updateBodyVelocity(body, soldier ? &soldier->getCore() : nullptr, gravity, damping, dt);
    // Friction works on the velocity the shared update has just written. It is left out while the
    // soldier walks or thrusts, so that it does not brake a movement the player asks for.
    if (soldier && soldier->getFootContact() && !soldier->getMove() && !soldier->getThrust())
        cpBodySetVelocity(body, SoldierCore::groundFriction(cpBodyGetVelocity(body), dt));
}

// Built afresh for each step, so an upgrade or a change of held weapons counts from the next step
// on.
SoldierCore::Tuning SoldierHostController::tuning() {
    return {.walkForce = walkForce,
            .jetForce = jetForce,
            .regenFactor = powerRegenFactor,
            .drainFactor = powerDrainFactor,
            .weightFactor = getWeaponWeightFactor()};
}

void SoldierHostController::playMovementSounds(const SoldierCore::Events& events) {
    if (events.jetSound) playSoldierSound(kSoundJet, core_.thrustFactor * 0.75f, 1.0f);
    if (events.footstep)
        playSoldierSound(kSoundFootstep, events.footstepGain,
                         static_cast<float>(0.75 + 0.25 * Random::signedUnit()));
    if (events.jumped) playSoldierSound(kSoundJump, 1.5f, 1.0f);
}

void SoldierHostController::updateStep(float dt, cpVect direction, cpVect offset, float xOffset) {
    core_.advanceTimers(dt);
    spawnTime_ += dt;
    landingSoundTimer_ += dt;
    healthRegenTimer_ += dt;

    // Melee: the gauge grows per frame, not per second.
    if (meleeActive_) {
        meleeTime_ += dt;
        checkMeleeCollision();
    } else {
        // The gauge refills only while no lunge is running. After a blow from the full 125 it
        // stands at 90, and 59 steps of 0.6 bring it back to the cap.
        meleeGauge_ = std::min(kMeleeFull, meleeGauge_ + 0.6);
    }
    // A lunge that meets nobody ends here, and the empty peer id means no blow is reported. After
    // a hit in this step meleeTime_ is already 0, so the lunge is not ended twice.
    if (meleeTime_ > 0.35f) endMeleeAttack("", cpvzero);

    core_.updateThrustFactor();
    updateModifiers(dt);
    core_.lean();
    core_.airAndLanding(dt, newContact_);

    // Outside the world bounds a point of health goes each frame.
    const cpVect p = cpBodyGetPosition(body_);
    if (p.y < kMinY || p.y > kMaxY || p.x > kMaxX || p.x < kMinX) setHP(std::max(0, getHP() - 1));

    // dead_ makes the death run once, although health stays below 1 until activatePlayer; only the
    // stop is repeated in each of those steps. Coming before the regeneration below, it also keeps
    // a soldier at zero from being healed back to life.
    if (getHP() < 1) {
        if (!dead_) {
            endMeleeAttack("", cpvzero);
            killPlayer();
            dead_ = true;
            removeAllModifiers();
        }
        core_.stop();
    }

    if (healthRegenTimer_ > 1 && !dead_) {
        healthRegenTimer_ = 0;
        // Health is a whole number, so the fraction is dropped at each tick: 50 with a rate of 1.5
        // becomes 51, not 51.5. A sum that reaches maxHP_ is cut to it.
        const float h = static_cast<float>(getHP()) + healthRegenRate;
        setHP(static_cast<float>(maxHP_) > h ? static_cast<int>(h) : maxHP_);
    }

    const SoldierCore::Stick stick{.direction = direction, .offset = offset, .xOffset = xOffset};
    playMovementSounds(core_.stepMotion(dt, stick, tuning(), newContact_, gravityFactor));

    if (soldierView_) {
        // Never held back by the view's first-second delay.
        soldierView_->setVisibleTime(2.0f);
        soldierView_->setHasWeapon(primaryWeapon_.get() != nullptr);
        soldierView_->updateBody(cpBodyGetPosition(body_), cpBodyGetVelocity(body_),
                                 static_cast<float>(cpBodyGetAngle(body_)), fireAngle_, getJoyPadOffset(),
                                 core_.thrustFactor, core_.ducked);
        // The view steps after it has been given the new pose, so that it works with this frame's
        // position, angle and thrust.
        soldierView_->updateStep(dt);
    }

    stepHeldWeapons(dt, false);

    latchContacts();
    // The displayed values are copied at the end, after damage and regeneration, so a reader
    // between two steps sees the settled figures.
    setDHP(getHP());
    setDPower(getPower());
}

// With a view present its firing angle takes precedence over the one given to setFireAngle. The
// direction of a melee blow comes from here too.
float SoldierHostController::getFireAngle() {
    return soldierView_ ? soldierView_->getFiringAngle() : fireAngle_;
}

float SoldierHostController::getDualFireAngle() {
    return soldierView_ ? soldierView_->getDualFiringAngle() : fireAngle_;
}

// Each call moves the offset by one towards the target, so the pace depends on how often it is
// called. A weapon offset of 100 at zoom 0.5 gives a target of 100 * 1.5 = 150. A difference of 1
// is left alone: climbing from 0 to 150 stops at 149. With no weapon in hand the last offset
// stays.
int SoldierHostController::getViewOffset() {
    if (!primaryWeapon_) return viewOffset_;
    const int target = static_cast<int>(static_cast<float>(primaryWeapon_->getViewOffset()) *
                                        (2 - primaryWeapon_->getZoomScale()));
    const int d = viewOffset_ - target;
    if (d < -1)
        viewOffset_ += 1;
    else if (d > 1)
        viewOffset_ -= 1;
    return viewOffset_;
}

float SoldierHostController::getViewScale() {
    // Each call covers 30 percent of the way to the weapon's zoom, or to 1 with an empty hand.
    // Starting from 0 towards 1 the values are 0.3, 0.51, 0.657. Calling this more than once a
    // frame would speed the easing up.
    viewZoom_ =
        primaryWeapon_ ? 0.3f * primaryWeapon_->getZoomScale() + 0.7f * viewZoom_ : 0.3f + 0.7f * viewZoom_;
    return viewZoom_ * viewScaleCorrection();
}

void SoldierHostController::setAccelerometerY(float x) {
    core_.tiltFlip(x);
}

// The caller sets dead_. PlayerDead reaches SoldierManager::respawnPlayer, which takes a life and
// may start the respawn countdown; with matchOver set the soldier still loses his weapons and
// disappears, but no notification goes out.
void SoldierHostController::killPlayer() {
    removeAllWeapons();
    if (soldierView_) soldierView_->setIsVisible(false);
    setCollision(1);
    if (!matchOver)
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerDead, this);
}

// Undoes what killPlayer did to visibility and collision, and clears leftover force and torque
// that would otherwise act in the next physics step. The body is not moved:
// SoldierManager::spawnPlayer does that afterwards. Health starts at 100 even if maxHP_ is higher,
// and regeneration supplies the rest.
void SoldierHostController::activatePlayer() {
    setHP(100);
    spawnTime_ = 0;
    if (soldierView_) soldierView_->setIsVisible(true);
    dead_ = false;
    cpBodySetForce(body_, cpvzero);
    cpBodySetTorque(body_, 0);
    setCollision(kCollisionLocalSoldier);
}

void SoldierHostController::endMeleeAttack(const std::string& victimPeerId, cpVect offset) {
    meleeTime_ = 0;
    meleeActive_ = false;
    // The lunge state is already reset at this point, so a call with an empty id serves to cancel
    // a lunge without reporting a blow.
    if (victimPeerId.empty() || !primaryWeapon_) return;
    // The receivers apply the blow; the victim's health is not changed here.
    const float a = -getFireAngle() * kRadiansPerDegree;
    DamageReport report;
    report.point = offset;
    // A unit vector along the aim. The degrees are negated on the way to radians, so an aim of 90
    // gives (0, -1).
    report.velocity = cpv(std::cos(a), std::sin(a));
    // The product is cut to a whole number: 25 points with a factor of 1.5 make 37.
    report.damage =
        static_cast<int>(static_cast<float>(primaryWeapon_->getMeleeDamage()) * meleeDamageFactor);
    report.victim = victimPeerId;
    report.shooter = getPeerID();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerDamaged,
                                                                          report.toArray());
}

void SoldierHostController::setCollision(int type) {
    for (cpShape* shape : {boxShape_, headShape_})
        if (shape) setShapeCollision(shape, type);
}

// The item joins the list before WeaponRemove takes it out of the world, so it is still held here
// once the world lets go.
void SoldierHostController::addModifier(Item* item) {
    if (!item) return;
    modifiers_->addObject(item);
    item->startPlayerMod();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponRemove, item);
}

// Only an item in the list is stopped, so none is stopped without having been started. The stop
// comes before the removal, which may release the last reference.
void SoldierHostController::removeModifier(Item* item) {
    if (!item || !modifiers_->containsObject(item)) return;
    item->stopPlayerMod();
    modifiers_->removeObject(item);
}

void SoldierHostController::updateModifiers(float dt) {
    for (size_t i = 0; i < modifiers_->count();) {
        auto* item = modifiers_->objectAt<Item>(i);
        if (item && item->doPlayerMod(dt)) {
            ++i;
            continue;
        }
        if (item) item->stopPlayerMod();
        // The next item moves into this index, so i must not advance here. With three items and
        // the second one expired, the former third is looked at next under the same index 1.
        modifiers_->removeObjectAtIndex(i);
    }
}

void SoldierHostController::removeAllModifiers() {
    for (eng::Ref* ref : *modifiers_)
        if (auto* item = dynamic_cast<Item*>(ref)) item->stopPlayerMod();
    // Cleared only after the loop, since removing entries while walking the array would disturb
    // the walk.
    modifiers_->removeAllObjects();
}

float SoldierHostController::getWeaponWeightFactor() {
    return arsenal_.weightFactor();
}

// A kill counts unless the last damage came from the soldier himself or from a team mate.
// spawnPlayer sets the damage id to his own, so dying outside the bounds without having been hit
// is no kill. Team 0 never matches a team, and a killer no longer in peerSoldiers still counts.
bool SoldierHostController::wasLastKillValid() {
    const std::string killer = getDamagePeerId();
    if (killer == getPeerID()) return false;
    if (peerSoldiers) {
        auto* other = dynamic_cast<SoldierController*>(peerSoldiers->objectForKey(killer));
        if (other && isSameTeam(other->getTeamId())) return false;
    }
    return true;
}

void SoldierHostController::attachToView(Weapon* weapon, int holder, int z) {
    holdWeapon(weapon, holder, z);
}

bool SoldierHostController::receive(SoldierArsenal::Slot slot, Weapon* weapon) {
    if (!weapon) return false;
    // Holds the weapon until the slot has it and the world has let go. The old content is dropped
    // in between, because put would otherwise replace it.
    eng::RefPtr<Weapon> keep(weapon);
    // What the slot held goes into the world.
    const bool hand = slot != SoldierArsenal::Slot::Secondary;
    dropWeapon(arsenal_.slot(slot), hand ? 50 : 25, hand ? 10 : 5, true);
    arsenal_.put(slot, weapon, getPeerID(), this);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponRemove, weapon);
    weapon->removeFromParentAndCleanup(false);
    return true;
}

void SoldierHostController::addPrimaryWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Primary, weapon)) return;
    if (soldierView_) soldierView_->setWeaponAngleOffset(weapon->getArmAngle());
    weapon->setPrimaryConfiguration();
    attachToView(weapon, SoldierView::kFrontArmHolder);
    // Posted after the slot is filled and the weapon hangs in the view, so a listener that looks
    // at the soldier finds the new weapon.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange, weapon);
    if (soldierView_) soldierView_->setPrimaryMoveRotation(90);
}

void SoldierHostController::addSecondaryWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Secondary, weapon)) return;
    weapon->setSecondaryConfiguration();
    attachToView(weapon, SoldierView::kTorsoHolder);
}

void SoldierHostController::addDualWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Dual, weapon)) return;
    weapon->setHostDualConfiguration();
    attachToView(weapon, dualHolderFor(weapon));
    playSoldierSound(kSoundWeaponTaken, 1.0f, 1.0f);
    // Carries the weapon of the aiming hand, not the one just taken into the off hand, and is null
    // when the aiming hand is empty.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange,
                                                                          primaryWeapon_.get());
    if (soldierView_) soldierView_->setDualMoveRotation(90);
}

void SoldierHostController::applyUpgrades(Weapon* weapon) const {
    weapon->setAccuracyMod(accuracyModifier);
    const ItemType type = weapon->getType();
    if (WeaponFactory::isHandgun(type)) weapon->setZoomMod(handgunZoomBonus);
    if (WeaponFactory::isClipHandgun(type))
        weapon->setClipCapacityMod(
            static_cast<int>(handgunClipBonus * static_cast<float>(weapon->getBaseClipCapacity())));
    if (WeaponFactory::isReloadHandgun(type))
        weapon->setClipReloadMod(handgunReloadBonus * weapon->getBaseReloadTime());
    if (WeaponFactory::isClipRifle(type)) {
        weapon->setClipCapacityMod(
            static_cast<int>(rifleClipBonus * static_cast<float>(weapon->getBaseClipCapacity())));
        weapon->setClipReloadMod(rifleReloadBonus * weapon->getBaseReloadTime());
    }
}

void SoldierHostController::addPrimaryWeaponRemoveDual(Weapon* weapon) {
    if (!weapon) return;
    removeDualWeapon();
    addPrimaryWeapon(weapon);
}

void SoldierHostController::addWeapon(Weapon* weapon) {
    if (!weapon) return;
    // Until a slot takes the weapon, its parent in the world may hold the only reference; without
    // this one the next line could destroy it.
    eng::RefPtr<Weapon> keep(weapon);
    weapon->removeFromParentAndCleanup(false);
    applyUpgrades(weapon);
    switch (arsenal_.pickUpAsDual(weapon, *this)) {
        case SoldierArsenal::DualPickUp::AimingHand:
            playSoldierSound(kSoundWeaponTaken, 1.0f, 1.0f);
            return;
        // No sound from here, as addDualWeapon plays the same one itself.
        case SoldierArsenal::DualPickUp::OffHand:
            return;
        case SoldierArsenal::DualPickUp::None:
            break;
    }
    playSoldierSound(kSoundWeaponTaken, 1.0f, 1.0f);
    arsenal_.pickUpSingle(weapon, *this);
}

void SoldierHostController::takeIntoHand(Weapon* weapon) {
    addPrimaryWeaponRemoveDual(weapon);
}

// Refused while the off hand is full, since the move would overwrite the weapon there. The raw
// pointer stays valid because one of the two slots holds the weapon throughout.
void SoldierHostController::switchPrimaryToDual() {
    Weapon* weapon = primaryWeapon_.get();
    if (!weapon || dualWeapon_) return;
    weapon->removeFromParentAndCleanup(false);
    arsenal_.primaryToDual();
    weapon->setHostDualConfiguration();
    attachToView(weapon, dualHolderFor(weapon), 1);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange, weapon);
    if (soldierView_) soldierView_->setDualMoveRotation(90);
}

void SoldierHostController::switchSecondaryToDual() {
    if (!primaryWeapon_ || !secondaryWeapon_) return;
    primaryWeapon_->removeFromParentAndCleanup(false);
    secondaryWeapon_->removeFromParentAndCleanup(false);
    // A dual weapon held before goes into the world rather than being lost.
    if (dualWeapon_) removeDualWeapon();
    // Has to leave both the dual and the secondary slot filled, as both are used right below
    // without a check. The test for two weapons at the top is what makes that possible.
    arsenal_.secondaryToDual();
    dualWeapon_->setHostDualConfiguration();
    secondaryWeapon_->setSecondaryConfiguration();
    attachToView(dualWeapon_.get(), dualHolderFor(dualWeapon_.get()), 1);
    attachToView(secondaryWeapon_.get(), SoldierView::kTorsoHolder);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange,
                                                                          dualWeapon_.get());
    if (soldierView_) soldierView_->setDualMoveRotation(90);
}

void SoldierHostController::fire(float dt) {
    arsenal_.pullTriggers(dt);
}

void SoldierHostController::weaponsSwitched() {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange,
                                                                          primaryWeapon_.get());
}

void SoldierHostController::placeDropped(Weapon* weapon, float spread, float aspin) {
    weapon->setPosition(getPosition());
    // Drawn in two statements so that the first number always goes to x. As arguments of one call
    // their order would not be fixed.
    const double rx = Random::signedUnit();
    const double ry = Random::signedUnit();
    // The weapon keeps the soldier's motion and gets a random push on top. With the soldier moving
    // at (100, 0), a spread of 50 and draws of 0.5 and -0.2, it leaves at (125, -10).
    const cpVect v = cpvadd(getBodyVelocity(), cpv(spread * rx, spread * ry));
    const cpFloat w = (body_ ? cpBodyGetAngularVelocity(body_) : 0) + aspin * Random::signedUnit();
    if (cpBody* body = weapon->getBody()) {
        cpBodySetPosition(body, cpv(getPositionX(), getPositionY()));
        cpBodySetVelocity(body, v);
        cpBodySetAngularVelocity(body, w);
    }
}

void SoldierHostController::dropWeapon(eng::RefPtr<Weapon>& slot, float spread, float aspin, bool intoWorld) {
    // Emptying the slot first means that whatever reacts to the notification below finds it free.
    // The local reference keeps the weapon alive until the end; with intoWorld false it is then
    // destroyed unless something else holds it.
    eng::RefPtr<Weapon> weapon = std::move(slot);
    if (!weapon) return;
    SoldierArsenal::disown(weapon.get(), true);
    weapon->removeFromParentAndCleanup(false);
    weapon->setHostID(getPeerID());
    placeDropped(weapon.get(), spread, aspin);
    if (intoWorld)
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponCreate,
                                                                              weapon.get());
}

void SoldierHostController::removePrimaryWeapon() {
    dropWeapon(primaryWeapon_, 50, 10, true);
}
void SoldierHostController::removeSecondaryWeapon() {
    dropWeapon(secondaryWeapon_, 25, 5, true);
}
void SoldierHostController::removeDualWeapon() {
    dropWeapon(dualWeapon_, 50, 10, true);
}
void SoldierHostController::destroyPrimaryWeapon() {
    dropWeapon(primaryWeapon_, 50, 10, false);
}

void SoldierHostController::removeSideWeapon() {
    // The grenade in hand goes into the world with its whole count.
    if (!sideWeapon_) return;
    eng::RefPtr<Weapon> grenade = arsenal_.take(SoldierArsenal::Slot::Side);
    SoldierArsenal::disown(grenade.get(), false);
    grenade->removeFromParentAndCleanup(false);
    grenade->setHostID(getPeerID());
    placeDropped(grenade.get(), 25, 5);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponCreate,
                                                                          grenade.get());
    // The whole list goes, so other kinds carried leave without entering the world, and the
    // grenade count falls to 0.
    grenades_->removeAllObjects();
    grenadeChanged();
}

// Adds up the rounds of all kinds, and this sum is what grenadeCapacity limits: three of one kind
// and one of another make 4, which fills the default capacity.
int SoldierHostController::getGrenadeCount() const {
    int n = 0;
    for (size_t i = 0; i < grenades_->count(); ++i)
        if (auto* g = grenades_->objectAt<Weapon>(i)) n += g->getAmmo();
    return n;
}

void SoldierHostController::addSideWeapon(Weapon* grenade) {
    if (!grenade || getGrenadeCount() >= grenadeCapacity) return;
    eng::RefPtr<Weapon> keep(grenade);
    // Cut to the room left: with 3 carried, a capacity of 4 and 3 offered, the new grenade keeps
    // 1. The test above guarantees room for at least one.
    grenade->setAmmo(std::min(grenadeCapacity - getGrenadeCount(), grenade->getAmmo()));
    grenade->removeFromParentAndCleanup(false);
    addGrenade(grenade);
    playSoldierSound(kSoundGrenadeTaken, 1.0f, 1.0f);
    grenade->setPlayerID(getPeerID());
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponRemove,
                                                                          grenade);
    // The first entry of the list is the one for the hand. If a grenade is already held there,
    // applySideWeapon leaves it in place.
    applySideWeapon(grenades_->objectAt<Weapon>(0));
    grenadeChanged();
}

void SoldierHostController::addGrenade(Weapon* grenade) {
    for (size_t i = 0; i < grenades_->count(); ++i) {
        auto* carried = grenades_->objectAt<Weapon>(i);
        if (carried && carried->getAmmoType() == grenade->getAmmoType()) {
            // One more of a kind carried, whatever the new one held.
            carried->setAmmo(carried->getAmmo() + 1);
            return;
        }
    }
    grenades_->addObject(grenade);
}

void SoldierHostController::applySideWeapon(Weapon* grenade) {
    if (sideWeapon_ || !grenade) return;
    sideWeapon_ = grenade;
    grenade->setPrimaryConfiguration();
    attachToView(grenade, SoldierView::kTorsoHolder, 3);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponChange,
                                                                          primaryWeapon_.get());
}

void SoldierHostController::grenadeChanged() {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::GrenadeChange,
                                                                          sideWeapon_.get());
}

void SoldierHostController::switchGrenades() {
    if (grenades_->count() >= 2) {
        // Keeps the entry alive between its removal from the front and its return at the back. A
        // list of A, B, C becomes B, C, A, and B comes into the hand.
        eng::RefPtr<eng::Ref> first(grenades_->objectAtIndex(0));
        grenades_->removeObjectAtIndex(0);
        grenades_->addObject(first.get());
        if (sideWeapon_) sideWeapon_->removeFromParentAndCleanup(false);
        // Must be null before applySideWeapon, which does nothing while a grenade is in the hand.
        sideWeapon_ = nullptr;
        applySideWeapon(grenades_->objectAt<Weapon>(0));
    }
    grenadeChanged();
}

void SoldierHostController::throwDual() {
    if (getGrenadeCount() < 1) return;
    // This reference is still needed after the list and the hand have given the grenade up, which
    // happens when the last round is thrown.
    eng::RefPtr<Weapon> grenade(grenades_->objectAt<Weapon>(0));
    if (!grenade) return;
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    // Lowered before the posts below, so getGrenadeCount already leaves out the thrown one when
    // listeners ask.
    grenade->setAmmo(grenade->getAmmo() - 1);
    playSoldierSound(kSoundGrenadeThrow, 1.0f, 1.0f);
    if (soldierView_) soldierView_->setDualMoveRotation(100);
    // The off hand throws.
    if (dualWeapon_) {
        removeDualWeapon();
        centre->postNotification(notification::WeaponChange, primaryWeapon_.get());
    }
    centre->postNotification(notification::ThrowDual);
    postGrenadeLaunched(toInt(grenade->getAmmoType()));
    // The last round of this kind is gone, so the kind leaves the list and the next one, if there
    // is one, takes its place in the hand.
    if (grenade->getAmmo() == 0) {
        grenades_->removeObject(grenade.get());
        if (sideWeapon_) sideWeapon_->removeFromParentAndCleanup(false);
        sideWeapon_ = nullptr;
        if (grenades_->count() > 0)
            applySideWeapon(grenades_->objectAt<Weapon>(0));
        else
            centre->postNotification(notification::WeaponChange, primaryWeapon_.get());
    }
    grenadeChanged();
}

void SoldierHostController::meleeAttack() {
    // The strength uses the gauge before the cost is taken: 125 * 0.1 = 12.5 from a full gauge,
    // but 90 * 0.1 = 9 for a second blow straight after it. A blow is never refused, only weaker.
    startMeleeLunge(meleeGauge_ * massFactor_);
    playSoldierSound(kSoundMelee, 1.0f, 1.0f);
    meleeGauge_ = std::max(0.0, meleeGauge_ - kMeleeCost);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerPunch);
}

void SoldierHostController::checkMeleeCollision() {
    // The hit point is given relative to the victim's body: an end of the lunge at (110, 50) and a
    // victim at (100, 40) give (10, 10).
    if (CollisionObject* victim = meleeVictim())
        endMeleeAttack(victim->getPeerID(), cpvsub(meleeEnd_, victim->getBodyPosition()));
}

void SoldierHostController::weaponDidFire(Item* item) {
    auto* weapon = dynamic_cast<Weapon*>(item);
    if (!weapon) return;
    // The shot uses the angle showRecoil returns, so the recoil has to be worked out before
    // doFire.
    const float angle = showRecoil(weapon);
    weapon->doFire(angle, getBodyPosition(), getBodyVelocity(), kBulletLocal, getPeerID());
}
