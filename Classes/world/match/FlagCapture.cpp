/*
 * Applies the flag rules in two steps: captureStep deals with a flag in the local soldier's hands,
 * and respawnStep decides when a flag goes back to its post. Both rest on doesPlayerFlagExist,
 * which counts over the local soldier and the peers. readMap has to run first, since without its
 * posts and bases nothing is scored or placed. The two timers link respawnStep with holdTimer:
 * either can set them back, and a flag is placed only after both have let its timer run out.
 */
#include "world/match/FlagCapture.h"

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/MapManager.h"

namespace {

// Both slots count, so one soldier can add 0, 1 or 2; an empty slot adds nothing.
int carried(SoldierController* soldier, ItemType kind) {
    int n = 0;
    for (Weapon* w : {soldier->getPrimaryWeapon(), soldier->getSecondaryWeapon()})
        n += w && w->getAmmoType() == kind;
    return n;
}

bool holds(SoldierController* soldier, ItemType kind) {
    return carried(soldier, kind) > 0;
}

// The old weapon goes first to free the slot. If the factory returns null, the soldier is left
// without a primary weapon.
void replacePrimary(SoldierHostController* soldier, ItemType with) {
    soldier->destroyPrimaryWeapon();
    if (Weapon* weapon = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(with))
        soldier->addPrimaryWeapon(weapon);
}

// An absent object gives nullopt, which cannot be mistaken for a real location at (0, 0).
std::optional<cpVect> locationOf(const MapManager& map, const char* name) {
    eng::Dictionary* record = map.objectNamed(name);
    if (!record) return std::nullopt;
    return MapManager::objectLocation(record);
}

}  // namespace

// Bases are turned into points now, while posts stay as map records until a flag is placed. Team 1
// carries the orange flag from fp_2 to fp_b_1, and team 3 the blue flag from fp_1 to fp_b_2.
void FlagCapture::readMap(const MapManager& map) {
    blueFlagPost_ = eng::RefPtr<eng::Dictionary>(map.objectNamed("fp_1"));
    orangeFlagPost_ = eng::RefPtr<eng::Dictionary>(map.objectNamed("fp_2"));
    team1Base_ = locationOf(map, "fp_b_1");
    team3Base_ = locationOf(map, "fp_b_2");
}

bool FlagCapture::isTeamFlagType(const Weapon* weapon, int team) {
    if (!weapon) return false;
    const ItemType kind = weapon->getAmmoType();
    return (kind == ItemType::FlagBlue && team == kTeamB) || (kind == ItemType::FlagOrange && team == kTeamA);
}

// Anything that is not a flag is free to both teams; null can't be taken.
bool FlagCapture::mayTake(const Weapon* weapon, int team) {
    if (!weapon) return false;
    const ItemType kind = weapon->getAmmoType();
    if (kind != ItemType::FlagBlue && kind != ItemType::FlagOrange) return true;
    return isTeamFlagType(weapon, team);
}

int FlagCapture::doesPlayerFlagExist(ItemType kind) {
    int n = hostSoldier ? carried(hostSoldier, kind) : 0;
    if (peerSoldiers)
        for (size_t i = 0; i < peerSoldiers->count(); ++i)
            if (auto* soldier = dynamic_cast<SoldierController*>(peerSoldiers->objectAtIndex(i)))
                n += carried(soldier, kind);
    return n;
}

void FlagCapture::captureStep() {
    const int blue = doesPlayerFlagExist(ItemType::FlagBlue);
    const int orange = doesPlayerFlagExist(ItemType::FlagOrange);
    SoldierHostController* soldier = hostSoldier;
    if (!soldier || soldier->matchOver) return;
    const int team = soldier->getTeamId();
    // Only the primary slot counts from here on; a flag in the secondary slot neither scores nor
    // is given up.
    if (!isTeamFlagType(soldier->getPrimaryWeapon(), team)) return;
    // Two carried flags of one kind: the local carrier gives his up.
    if ((blue > 1 && holds(soldier, ItemType::FlagBlue)) ||
        (orange > 1 && holds(soldier, ItemType::FlagOrange))) {
        // Returning right after the swap keeps a surplus flag from scoring.
        replacePrimary(soldier, ItemType::Deagle);
        return;
    }
    // Both limits are exclusive: speed 199 at distance 39 scores, while speed 200 or distance 40
    // does not.
    if (cpvlength(soldier->getBodyVelocity()) >= kCaptureSpeedLimit) return;
    const std::optional<cpVect>& base = team == kTeamA ? team1Base_ : team3Base_;
    // A map without this base has nowhere to score.
    if (!base) return;
    if (cpvdist(soldier->getBodyPosition(), *base) >= kCaptureDistance) return;
    eng::Array* capture = eng::Array::createWithCapacity(2);
    // The receiver gets a plain array, so the order matters: peer ID first, then team.
    capture->addObject(eng::String::create(soldier->getPeerID()));
    capture->addObject(eng::Integer::create(team));
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::LocalFlagCaptured,
                                                                          capture);
    // Swapping the flag away makes the team flag test above fail in the next step, so one carried
    // flag is posted once.
    replacePrimary(soldier, ItemType::Tec9);
}

void FlagCapture::respawnStep(float dt, const AddItem& addItem) {
    blueFlagTimer_ += dt;
    orangeFlagTimer_ += dt;
    // Zeroing after the addition keeps the timer at 0 for as long as the flag is carried, so the
    // wait starts when the last carrier loses it.
    if (doesPlayerFlagExist(ItemType::FlagBlue) > 0) blueFlagTimer_ = 0;
    if (doesPlayerFlagExist(ItemType::FlagOrange) > 0) orangeFlagTimer_ = 0;
    if (!hasPosts() || !hasBases()) return;
    // The wait must exceed 5 s: with steps of exactly 1 s the timer reads 5 after the fifth and
    // the flag appears on the sixth.
    if (blueFlagTimer_ > kRespawnTime) {
        blueFlagTimer_ = 0;
        createFlag(blueFlagPost_.get(), ItemType::FlagBlue, addItem);
    }
    if (orangeFlagTimer_ > kRespawnTime) {
        orangeFlagTimer_ = 0;
        createFlag(orangeFlagPost_.get(), ItemType::FlagOrange, addItem);
    }
}

void FlagCapture::holdTimer(ItemType kind) {
    if (kind == ItemType::FlagBlue) blueFlagTimer_ = 0;
    if (kind == ItemType::FlagOrange) orangeFlagTimer_ = 0;
}

Weapon* FlagCapture::createFlag(eng::Dictionary* post, ItemType kind, const AddItem& addItem) {
    if (!post) return nullptr;
    Weapon* flag = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(kind);
    if (!flag) return nullptr;
    // Host and position are set before addItem runs, so the world receives a finished item.
    // Without a local soldier the host is "0".
    flag->setHostID(hostSoldier ? hostSoldier->getPeerID() : "0");
    const cpVect at = MapManager::objectLocation(post);
    flag->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    if (addItem) addItem(flag);
    return flag;
}
