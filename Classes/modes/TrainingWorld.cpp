/*
 * Carries out the lesson's orders on the running match, turning each LessonWorld call into work on
 * the player, the sergeant, the pad, the HUD, the sound or the drones. The player is looked up
 * through hostSoldier and the pad through the HUD at each call, so a replaced one is picked up. A
 * missing weapon or pad turns a setter into a no-op, while a getter answers with nullopt, false or
 * a default point. The robot is remembered between calls: bringInRobot sets robotDrone_ and robot_
 * together and parkRobot clears both.
 */
#include "modes/TrainingWorld.h"

#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "modes/Enemy.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/screens/HUD.h"
#include "modes/screens/MenuScreen.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

// sergeant_ and sergeantSoldier_ stand for the same soldier; the second takes the weapon calls in
// giveSergeantUzis. The objects passed in must outlive this one.
TrainingWorld::TrainingWorld(HUD& hud, SoldierAIController& sergeant, EnemyManager& drones)
    : hud_(hud), drones_(drones), sergeant_(&sergeant), sergeantSoldier_(sergeant) {}

// One wrapper is pointed at the current hostSoldier on each call, so the returned reference is
// always to the same object. Without a player it wraps null.
LessonBody& TrainingWorld::player() {
    player_.setSoldier(hostSoldier);
    return player_;
}

// Null until bringInRobot succeeds and again after parkRobot, so callers must test it each time.
LessonBody* TrainingWorld::robot() {
    return robot_.getSoldier() ? &robot_ : nullptr;
}

// Null without a player, and the slot itself may be empty, so each caller checks the result.
Weapon* TrainingWorld::weaponIn(Slot slot) {
    if (!hostSoldier) return nullptr;
    return slot == Slot::Primary ? hostSoldier->getPrimaryWeapon() : hostSoldier->getSecondaryWeapon();
}

// nullopt means there is no weapon in the slot, which differs from a weapon that has run dry and
// gives {0, 0}.
std::optional<LessonWorld::Rounds> TrainingWorld::getRounds(Slot slot) {
    Weapon* weapon = weaponIn(slot);
    if (!weapon) return std::nullopt;
    return Rounds{weapon->getAmmo(), weapon->getClip()};
}

void TrainingWorld::setAmmo(Slot slot, int ammo) {
    if (Weapon* weapon = weaponIn(slot)) weapon->setAmmo(ammo);
}

void TrainingWorld::setClip(Slot slot, int clip) {
    if (Weapon* weapon = weaponIn(slot)) weapon->setClip(clip);
}

std::optional<int> TrainingWorld::getPrimaryType() {
    Weapon* weapon = weaponIn(Slot::Primary);
    if (!weapon) return std::nullopt;
    return static_cast<int>(weapon->getAmmoType());
}

std::optional<float> TrainingWorld::getPrimaryZoomScale() {
    Weapon* weapon = weaponIn(Slot::Primary);
    if (!weapon) return std::nullopt;
    return weapon->getZoomScale();
}

void TrainingWorld::switchWeapons() {
    if (hostSoldier) hostSoldier->switchWeapons();
}

int TrainingWorld::getGrenadeCount() {
    return hostSoldier ? hostSoldier->getGrenadeCount() : 0;
}

// The count is stored as the ammo of a single side weapon: a count of 3 adds one item holding 3,
// not three items. The player is checked first, so no weapon is created without an owner.
void TrainingWorld::giveGrenades(int itemType, int count) {
    if (!hostSoldier) return;
    Weapon* grenade = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(itemType);
    if (!grenade) return;
    grenade->setAmmo(count);
    hostSoldier->addSideWeapon(grenade);
}

void TrainingWorld::setPlayerView(float scale, int offset) {
    if (!hostSoldier) return;
    hostSoldier->setViewScale(scale);
    hostSoldier->setViewOffset(offset);
}

// Builds an empty weapon already in motion and hands it to the match by posting WeaponCreate, not
// by adding it to a layer here. It works without a player too, but then no host ID is set.
void TrainingWorld::dropWeapon(int itemType, cpVect position, cpVect velocity, float spin) {
    Weapon* weapon = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(itemType);
    if (!weapon) return;
    if (hostSoldier) weapon->setHostID(hostSoldier->getPeerID());
    if (cpBody* body = weapon->getBody()) {
        cpBodySetPosition(body, position);
        cpBodySetVelocity(body, velocity);
        cpBodySetAngularVelocity(body, spin);
    }
    // The weapon is placed as well as its body, so both start from the same spot.
    weapon->setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
    // Emptied before the notice goes out, so observers receive it without rounds. setAmmo and
    // setClip can fill it once it sits in one of the player's slots.
    weapon->setClip(0);
    weapon->setAmmo(0);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::WeaponCreate, weapon);
}

// The factory is asked twice because each hand needs a weapon object of its own.
void TrainingWorld::giveSergeantUzis() {
    WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
    if (Weapon* uzi = factory->createWeaponFromAmmoType(ItemType::Uzi))
        sergeantSoldier_.addPrimaryWeapon(uzi);
    if (Weapon* uzi = factory->createWeaponFromAmmoType(ItemType::Uzi)) sergeantSoldier_.addDualWeapon(uzi);
}

Joypad* TrainingWorld::joypad() {
    return hud_.getJoypad();
}

// True takes movement away and false gives it back; disableFiring works the same way.
void TrainingWorld::disableMovement(bool off) {
    if (Joypad* pad = joypad()) pad->disableMovement(off);
}

void TrainingWorld::disableFiring(bool off) {
    if (Joypad* pad = joypad()) pad->disableFiring(off);
}

bool TrainingWorld::isAimHeld() {
    Joypad* pad = joypad();
    return pad && pad->isAimActive();
}

// Sets the pad's own state, so that with setPadFireAngle and setAimKnob a script can work the pad
// without a touch.
void TrainingWorld::setPadFiring(bool firing) {
    if (Joypad* pad = joypad()) pad->setFiring(firing);
}

void TrainingWorld::setFireOverlayVisible(bool visible) {
    if (Joypad* pad = joypad())
        if (eng::Sprite* overlay = pad->getFireHighlight()) overlay->setVisible(visible);
}

void TrainingWorld::setPadFireAngle(float degrees) {
    if (Joypad* pad = joypad()) pad->setFireAngle(degrees);
}

void TrainingWorld::setAimKnob(eng::Point position) {
    if (Joypad* pad = joypad())
        if (eng::Sprite* knob = pad->getFireStick()) knob->setPosition(position);
}

eng::Point TrainingWorld::getAimCentre() {
    Joypad* pad = joypad();
    return pad ? pad->getAimCentre() : eng::Point();
}

// Pad centres and the ammo meter are read from the live controls, while the buttons use shared
// position constants and need no pad. The switch has no default, so a compiler can warn about an
// Anchor left out; the final return serves values outside the list.
eng::Point TrainingWorld::getAnchor(Anchor anchor) {
    Joypad* pad = joypad();
    switch (anchor) {
        case Anchor::AimPad:
            return pad ? pad->getAimCentre() : eng::Point();
        case Anchor::MoveStick:
            return pad ? pad->getMoveCentre() : eng::Point();
        case Anchor::PickButton:
            return PICK_POS;
        case Anchor::ZoomButton:
            return ZOOM_POS;
        case Anchor::GrenadeButton:
            return GRENADE_POS;
        case Anchor::MeleeButton:
            return PUNCH_POS;
        case Anchor::AmmoMeter:
            return hud_.getAmmoMeter() ? hud_.getAmmoMeter()->getPosition() : eng::Point();
    }
    return eng::Point();
}

void TrainingWorld::addMessage(const std::string& text, eng::Color3B colour, int seconds) {
    // The HUD takes the duration as a short, so seconds must not exceed 32767.
    hud_.addMessage(text, colour, static_cast<short>(seconds));
}

void TrainingWorld::playVoice(int effect) {
    // Without a sound engine the line is silently skipped, as are effects and music below.
    if (sndEng) sndEng->playSoundWithVoice(effect, 1);
}

void TrainingWorld::playEffect(int effect) {
    if (sndEng) sndEng->playSound(effect);
}

void TrainingWorld::stopMusic() {
    if (sndEng) sndEng->stopMusic();
}

void TrainingWorld::playMusic(const std::string& file, float volume, bool loop) {
    if (sndEng) sndEng->playMusicFile(file, volume, loop);
}

void TrainingWorld::setMeleeButtonVisible(bool visible) {
    if (eng::MenuItem* button = hud_.getButton(HudButton::Melee)) button->setVisible(visible);
}

void TrainingWorld::endTraining() {
    // The flag is raised before the panel is called and stays up even if there is no panel.
    // setupStage lowers it for a new course.
    hud_.gameOver = true;
    if (MenuScreen* panel = hud_.getMenuScreen()) panel->endTraining();
}

std::vector<std::string> TrainingWorld::getActiveHawkIds() {
    // A copy: parking a hawk takes it out of the pool these ids come from.
    std::vector<std::string> ids;
    const eng::Dictionary* pool = drones_.getActiveHawks();
    for (std::size_t i = 0; i < pool->count(); ++i) ids.push_back(pool->textKeyAt(i));
    return ids;
}

bool TrainingWorld::addTargetHawk(cpVect position) {
    HawkDrone* hawk = drones_.addHawkDrone(position);
    if (!hawk) return false;
    // Replaces the state the hawk was added with, so a target starts out as Held.
    hawk->setState(Enemy::State::Held);
    return true;
}

void TrainingWorld::parkHawk(const std::string& id) {
    drones_.removeHawkDrone(id);
}

bool TrainingWorld::hasActiveHawks() {
    return drones_.getActiveHawks()->count() > 0;
}

void TrainingWorld::parkActiveHawks() {
    drones_.removeAllHawkDrones();
}

// Takes the last idle humanoid that the pool lists. False means none with a soldier was found, and
// nothing has changed. Only one robot is tracked, so park the current one before bringing in
// another.
bool TrainingWorld::bringInRobot(cpVect position, cpVect velocity) {
    const eng::Dictionary* idle = drones_.getIdleHumanoids();
    auto* drone = idle->objectAs<HumanoidDrone>(idle->lastTextKey());
    if (!drone || !drone->getSoldier()) return false;
    // Spawning comes before placing, so the position and velocity given here replace those from
    // the spawn.
    drones_.spawnHumanoidDrone(drone);
    SoldierAIController* soldier = drone->getSoldier();
    robotDrone_ = drone;
    // robot_ needs its soldier before the calls below, which move the robot through this wrapper.
    robot_.setSoldier(soldier);
    robot_.setPosition(position);
    if (SoldierView* view = drone->getView()) {
        view->setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
        view->setPlayerName("MECHA-GRIMBLE");
    }
    robot_.setVelocity(velocity);
    return true;
}

// The peer ID is read before the pointer is cleared. With no robot in play nothing is removed, so
// a repeated call has no further effect.
void TrainingWorld::parkRobot() {
    if (robotDrone_) drones_.removeHumanoidDrone(robotDrone_->getPeerID());
    robotDrone_ = nullptr;
    robot_.setSoldier(nullptr);
}

float TrainingWorld::random() {
    return Random::signedUnitFloat();
}
