/*
 * Turns the received state of another player into a moving, shooting soldier. Received values are
 * stored by the setters; updateStep then eases body and drawing towards them, holds the aim during
 * a swing, steps the weapons and plays jet and step sounds. Weapons enter a slot through receive
 * and leave through dropWeapon. The view is optional, so angles and positions fall back to the
 * body or the stored aim. snapPending_ ties setRemotePosition, setIsDead and updateStep together:
 * while it is set, the body is not eased.
 */
#include "soldier/SoldierRemoteController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierSounds.h"
#include "weapons/Weapon.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

namespace {

constexpr int kSoundSwipe = 2;
constexpr int kSoundThrow = 3;
constexpr float kJetSoundInterval = 0.75f;
// Bullets of remote players' replayed shots.
constexpr int kReplayedBulletClass = 32;

void post(const char* name, eng::Ref* object) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

}  // namespace

SoldierRemoteController* SoldierRemoteController::create() {
    return initialised(new SoldierRemoteController());
}

// Calls dropWeapon directly instead of the virtual remove methods, and resets no shot counts. The
// side weapon keeps its delegate, which addSideWeapon never took.
SoldierRemoteController::~SoldierRemoteController() {
    dropWeapon(primaryWeapon_, false, true);
    dropWeapon(secondaryWeapon_, false, true);
    dropWeapon(dualWeapon_, false, true);
    dropWeapon(sideWeapon_, false, false);
}

bool SoldierRemoteController::init() {
    if (!SoldierController::init()) return false;
    remoteRotation_ = 0;
    remoteVelocity_ = remotePosition_ = cpvzero;
    remoteFiringAngle_ = meleeAngle_ = 0;
    snapPending_ = true;
    core_.stepSoundTimer = 0;
    // The body must come first, since initShape returns without building anything when there is
    // none.
    initBody();
    initShape();
    reset();
    return true;
}

void SoldierRemoteController::initBody() {
    if (body_) return;
    body_ = cpBodyNew(1, 100000);
    // Chipmunk keeps this as void*, so readers must cast it back to eng::Node* before casting to a
    // derived class.
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    // Neither gravity nor damping: the received state places it.
    cpBodySetVelocityUpdateFunc(body_, &SoldierRemoteController::holdStill);
}

// Replaces Chipmunk's own velocity integration, so applied forces have no effect either. The
// unused parameters match its callback type.
void SoldierRemoteController::holdStill(cpBody*, cpVect, cpFloat, cpFloat) {}

void SoldierRemoteController::initShape() {
    if (!body_ || boxShape_) return;
    const cpFloat s = playerScale;
    buildBodyShapes(true, 35 * s * 0.75, kCollisionRemoteSoldier);
}

void SoldierRemoteController::setTeamId(int team) {
    SoldierController::setTeamId(team);
    if (!soldierView_) return;
    // This test must precede the next one, because two zero teams are also equal: 0 and 0 give
    // white, 2 and 2 green, 0 and 2 red.
    if (teamId_ == 0 && playerTeam == 0)
        soldierView_->setPlayerLabelColor(eng::Color3B{255, 255, 255});
    else if (teamId_ == playerTeam)
        soldierView_->setPlayerLabelColor(eng::Color3B{0, 255, 0});
    else
        soldierView_->setPlayerLabelColor(eng::Color3B{255, 0, 0});
}

// The first position after creation or revival is taken at once; later ones are only targets for
// updateStep.
void SoldierRemoteController::setRemotePosition(cpVect position) {
    remotePosition_ = position;
    if (!snapPending_) return;
    snapPending_ = false;
    if (body_) cpBodySetPosition(body_, position);
    if (soldierView_)
        soldierView_->setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
}

void SoldierRemoteController::setIsDead(bool dead) {
    // Only the change from alive to dead drops the weapons and posts the notification; a repeated
    // true falls through to the plain assignment.
    if (dead && !dead_) {
        dead_ = true;
        killPlayer();
        post(notification::PeerPlayerDead, this);
        return;
    }
    // A revived soldier shows up at its next position instead of sliding from the parking place.
    if (!dead && dead_) snapPending_ = true;
    dead_ = dead;
}

// The view's angle includes the current swing offsets, so it can differ from fireAngle_ during a
// melee attack.
float SoldierRemoteController::getFireAngle() {
    return soldierView_ ? soldierView_->getFiringAngle() : fireAngle_;
}

float SoldierRemoteController::getDualFireAngle() {
    return soldierView_ ? soldierView_->getDualFiringAngle() : fireAngle_;
}

void SoldierRemoteController::updateStep(float dt) {
    const eng::Point shown = soldierView_ ? soldierView_->getPosition() : eng::Point();
    // Easing starts from the drawn position, not the body's, because a dead soldier's body is
    // parked far away while its hidden view keeps following the target.
    const cpVect from = soldierView_ ? cpv(shown.x, shown.y) : (body_ ? cpBodyGetPosition(body_) : cpvzero);
    const cpVect eased = SoldierCore::easePosition(from, remotePosition_, dt);
    // The drawn rotation is in degrees; without a drawing the body's own angle stands in.
    const float shownDegrees = soldierView_ ? soldierView_->getBodyRotation()
                                            : static_cast<float>(cpBodyGetAngle(body_) * 180.0 / M_PI);
    const float angle = SoldierCore::blendRotation(shownDegrees, remoteRotation_);

    if (!dead_) {
        // With a snap due, the body stays put until setRemotePosition moves it.
        if (!snapPending_ && body_) {
            cpBodySetPosition(body_, eased);
            cpBodySetAngle(body_, angle);
        }
        if (soldierView_) soldierView_->setIsVisible(true);
    } else {
        if (body_) cpBodySetPosition(body_, kParking);
        if (soldierView_) soldierView_->setIsVisible(false);
    }

    if (meleeActive_) {
        meleeTime_ += dt;
        // The angle captured by meleeAttack overrides both aim angles, so state received in
        // mid-swing does not turn the arm. With steps of 0.1 s the swing ends on the fourth, at
        // 0.4 s.
        fireAngle_ = remoteFiringAngle_ = meleeAngle_;
        if (meleeTime_ > kMeleeTime) endMeleeAttack();
    }

    if (soldierView_) {
        if (teamId_ != 0 && teamId_ == playerTeam) soldierView_->showLabel();
        // updateBody stores the values that the view's updateStep draws, so it has to run first.
        soldierView_->updateBody(eased, remoteVelocity_, angle, fireAngle_, getJoyPadOffset(),
                                 core_.thrustFactor, core_.ducked);
        soldierView_->setHasWeapon(primaryWeapon_.get() != nullptr);
        soldierView_->setShowHealthBar(true);
        soldierView_->updateStep(dt);
    }
    // Added before the test below: an idle timer stands at exactly 0.75, and this dt carries it
    // past the limit in the first frame of thrust.
    core_.jetSoundTimer += dt;

    if (!dead_) {
        // Each weapon fires at its own rate until its count matches the received one.
        stepHeldWeapons(dt, true);
    }

    if (core_.thrustFactor <= 0) {
        // The sound starts at once with the next thrust.
        core_.jetSoundTimer = kJetSoundInterval;
    } else if (core_.jetSoundTimer > kJetSoundInterval) {
        playAtBody(kSoundJet, core_.thrustFactor * 0.75f, 1.0f);
        core_.jetSoundTimer = 0;
    }

    core_.stepSoundTimer += dt;
    const double speed = cpvlength(remoteVelocity_);
    // Faster movement gives quicker, louder steps: at speed 100 one every 0.5 s at gain 0.5, at
    // 200 one every 0.25 s at gain 1. The speed > 0 test comes first to avoid dividing by zero.
    if (speed > 0 && core_.stepSoundTimer > 50.0 / speed && newContact_ && !core_.ducked) {
        core_.stepSoundTimer = 0;
        const double r = Random::signedUnit();
        playAtBody(kSoundFootstep, static_cast<float>(speed / 200.0), static_cast<float>(0.75 + 0.25 * r));
    }
}

void SoldierRemoteController::weaponDidFire(Item* item) {
    auto* weapon = dynamic_cast<Weapon*>(item);
    if (!weapon) return;
    const float angle = showRecoil(weapon);
    // getBodyVelocity returns the received velocity, as the body's own is not driven here.
    weapon->doRemoteFire(angle, getBodyPosition(), getBodyVelocity(), kReplayedBulletClass, peerID_);
    ++replayedShots_;
    post(notification::RadarAlert, eng::String::create(peerID_));
    if (soldierView_) soldierView_->showLabel();
}

// A call during a swing restarts its timer. The two view offsets decay in SoldierView::updateStep.
void SoldierRemoteController::meleeAttack() {
    playAtBody(kSoundSwipe, 1.0f, 1.0f);
    if (soldierView_) {
        soldierView_->setPrimaryMoveRotation(200);
        soldierView_->setFiringAngleOffset(-90);
    }
    meleeActive_ = true;
    meleeTime_ = 0;
    meleeAngle_ = fireAngle_;
}

void SoldierRemoteController::endMeleeAttack() {
    meleeTime_ = 0;
    meleeActive_ = false;
}

// Shows the throw through radar, sound and arm movement; no projectile is created here.
void SoldierRemoteController::throwDual() {
    post(notification::RadarAlert, eng::String::create(peerID_));
    playAtBody(kSoundThrow, 1.0f, 1.0f);
    if (soldierView_) soldierView_->setDualMoveRotation(100);
}

bool SoldierRemoteController::receive(SoldierArsenal::Slot slot, Weapon* weapon, bool owned) {
    if (!weapon) return false;
    // The weapon may already sit in this slot, and removing it could then release its last
    // reference before it is stored again.
    eng::RefPtr<Weapon> keep(weapon);
    // What the slot held is let go of as its remove operation does.
    switch (slot) {
        case SoldierArsenal::Slot::Primary:
            removePrimaryWeapon();
            break;
        case SoldierArsenal::Slot::Secondary:
            removeSecondaryWeapon();
            break;
        case SoldierArsenal::Slot::Dual:
            removeDualWeapon();
            break;
        case SoldierArsenal::Slot::Side:
            removeSideWeapon();
            break;
    }
    if (owned)
        arsenal_.put(slot, weapon, peerID_, this);
    else
        arsenal_.slot(slot) = weapon;
    return true;
}

void SoldierRemoteController::addPrimaryWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Primary, weapon, true)) return;
    weapon->setPrimaryConfiguration();
    holdWeapon(weapon, SoldierView::kFrontArmHolder, 0);
    playAtBody(kSoundWeaponTaken, 1.0f, 1.0f);
    if (soldierView_) {
        soldierView_->setPrimaryRecoilRotation(90);
        // A nonzero offset also makes the view aim the back arm along with the front one.
        soldierView_->setWeaponAngleOffset(weapon->getArmAngle());
    }
}

void SoldierRemoteController::addSecondaryWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Secondary, weapon, true)) return;
    weapon->setSecondaryConfiguration();
    holdWeapon(weapon, SoldierView::kTorsoHolder, 0);
}

void SoldierRemoteController::addDualWeapon(Weapon* weapon) {
    if (!receive(SoldierArsenal::Slot::Dual, weapon, true)) return;
    weapon->setHostDualConfiguration();
    holdWeapon(weapon, SoldierView::kBackArmHolder, 1);
    playAtBody(kSoundWeaponTaken, 1.0f, 1.0f);
    if (soldierView_) soldierView_->setDualRecoilRotation(90);
}

void SoldierRemoteController::addSideWeapon(Weapon* weapon) {
    // Player id and delegate stay as they were.
    if (!receive(SoldierArsenal::Slot::Side, weapon, false)) return;
    weapon->setPrimaryConfiguration();
    holdWeapon(weapon, SoldierView::kTorsoHolder, 3);
}

void SoldierRemoteController::dropWeapon(eng::RefPtr<Weapon>& slot, bool resetShots, bool clearDelegate) {
    if (!slot) return;
    // The local reference keeps the weapon alive through disown and removeFromParent, even if its
    // parent node held the only other one.
    eng::RefPtr<Weapon> weapon = std::move(slot);
    if (resetShots) weapon->resetBullets();
    SoldierArsenal::disown(weapon.get(), clearDelegate);
    weapon->removeFromParent();
}

void SoldierRemoteController::removePrimaryWeapon() {
    // The primary and dual weapons have their bullets reset when removed; the secondary and side
    // weapons do not.
    dropWeapon(primaryWeapon_, true, true);
}

void SoldierRemoteController::removeSecondaryWeapon() {
    dropWeapon(secondaryWeapon_, false, true);
}

void SoldierRemoteController::removeDualWeapon() {
    dropWeapon(dualWeapon_, true, true);
}

void SoldierRemoteController::removeSideWeapon() {
    dropWeapon(sideWeapon_, false, false);
}

void SoldierRemoteController::playAtBody(int effect, float gain, float pitch) {
    playSoldierSoundAt(effect, getBodyPosition(), gain, pitch);
}
