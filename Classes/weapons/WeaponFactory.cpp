/*
 * Turns an item kind, a raw number, a name or a random draw into an item. Every creation path ends
 * in createWeaponFromAmmoType, which picks the class through createOfClass and then sets the kind
 * on the result. The constructor fills the draw lists and the name table once; after that only the
 * prototype map changes, growing as the info getters first meet a kind. New items are not kept by
 * the factory, whereas prototypes are held here and shared between callers, so a change to one
 * shows for all later readers.
 */
#include "weapons/WeaponFactory.h"

#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "shell/Random.h"
#include "weapons/AK47.h"
#include "weapons/DEAGLE.h"
#include "weapons/EMP.h"
#include "weapons/EMPNADE.h"
#include "weapons/FLAGBLUE.h"
#include "weapons/FLAGORANGE.h"
#include "weapons/FLAMETHROWER.h"
#include "weapons/FRAGNADE.h"
#include "weapons/GASNADE.h"
#include "weapons/GDEAGLE.h"
#include "weapons/M14.h"
#include "weapons/M16.h"
#include "weapons/M93BA.h"
#include "weapons/MACHETE.h"
#include "weapons/MAGNUM.h"
#include "weapons/MINIGUN.h"
#include "weapons/MORTAR.h"
#include "weapons/MP5.h"
#include "weapons/PHASR.h"
#include "weapons/POWERUP.h"
#include "weapons/PROXYNADE.h"
#include "weapons/RG6.h"
#include "weapons/RIOTSHIELD.h"
#include "weapons/ROCKET.h"
#include "weapons/SAW.h"
#include "weapons/SAWGUN.h"
#include "weapons/SHOTGUN.h"
#include "weapons/SMAW.h"
#include "weapons/TAVOR.h"
#include "weapons/TEC9.h"
#include "weapons/UZI.h"
#include "weapons/XM8.h"

namespace {

using T = ItemType;

// The item of a kind's class; null for kinds without one in this build.
Weapon* createOfClass(ItemType type) {
    switch (type) {
        case T::FragNade:
            return FRAGNADE::create();
        case T::GasNade:
            return GASNADE::create();
        case T::EmpNade:
            return EMPNADE::create();
        case T::ProxyNade:
            return PROXYNADE::create();
        case T::Machete:
            return MACHETE::create();
        // create() takes no kind, so the two power-ups differ only once createWeaponFromAmmoType
        // has set it.
        case T::HealthPack:
        case T::BoostTank:
            return POWERUP::create();
        case T::FlagBlue:
            return FLAGBLUE::create();
        case T::FlagOrange:
            return FLAGORANGE::create();
        case T::Phasr:
            return PHASR::create();
        case T::Flame:
            return FLAMETHROWER::create();
        case T::Emp:
            return EMP::create();
        case T::RiotShield:
            return RIOTSHIELD::create();
        case T::Smaw:
            return SMAW::create();
        case T::Rocket:
            return ROCKET::create();
        case T::Rg6:
            return RG6::create();
        case T::Mortar:
            return MORTAR::create();
        case T::SawGun:
            return SAWGUN::create();
        case T::Saw:
            return SAW::create();
        case T::Deagle:
            return DEAGLE::create();
        case T::Magnum:
            return MAGNUM::create();
        case T::Uzi:
            return UZI::create();
        case T::Mp5:
            return MP5::create();
        case T::Ak47:
            return AK47::create();
        case T::M16:
            return M16::create();
        case T::Shotgun:
            return SHOTGUN::create();
        case T::M93ba:
            return M93BA::create();
        case T::M14:
            return M14::create();
        case T::GDeagle:
            return GDEAGLE::create();
        case T::Tavor:
            return TAVOR::create();
        case T::Minigun:
            return MINIGUN::create();
        case T::Tec9:
            return TEC9::create();
        case T::Xm8:
            return XM8::create();
        // None and any other kind not listed above end here, so callers have to handle null.
        default:
            return nullptr;
    }
}

bool oneOf(ItemType type, std::initializer_list<ItemType> kinds) {
    for (ItemType k : kinds)
        if (k == type) return true;
    return false;
}

}  // namespace

// C++ constructs a function-local static once, even when first calls race. Callers borrow the
// pointer and must not delete it.
WeaponFactory* WeaponFactory::sharedWeaponFactory() {
    // Made on first use and freed at exit, while the engine's own shared
    // objects (never freed) still stand.
    static WeaponFactory factory;
    return &factory;
}

// allWeapons_ leaves out the riot shield, rocket, mortar shell, health pack and boost tank, which
// can still be made by kind or looked up by name. No list repeats a kind, so none gains weight in
// a draw by repetition.
WeaponFactory::WeaponFactory()
    : allWeapons_{T::Machete, T::FragNade, T::Deagle,  T::Magnum,  T::Mp5,       T::Uzi,      T::Ak47,
                  T::M16,     T::Shotgun,  T::M93ba,   T::Smaw,    T::M14,       T::Phasr,    T::GDeagle,
                  T::Flame,   T::SawGun,   T::GasNade, T::Emp,     T::ProxyNade, T::Saw,      T::Tavor,
                  T::Minigun, T::Tec9,     T::Rg6,     T::EmpNade, T::Xm8,       T::FlagBlue, T::FlagOrange},
      primaryWeapons_{T::Deagle, T::Magnum, T::Uzi, T::Mp5, T::Ak47, T::M16, T::Shotgun, T::M93ba, T::Smaw},
      startWeapons_{T::Magnum, T::Uzi},
      secondaryWeapons_{T::Deagle} {
    const std::pair<const char*, ItemType> table[] = {
        {"fragnade", T::FragNade},
        {"machete", T::Machete},
        {"riot", T::RiotShield},
        {"uzi", T::Uzi},
        {"mp5", T::Mp5},
        {"ak47", T::Ak47},
        {"m16", T::M16},
        {"magnum", T::Magnum},
        {"shotgun", T::Shotgun},
        {"m93ba", T::M93ba},
        {"deagle", T::Deagle},
        {"smaw", T::Smaw},
        {"m14", T::M14},
        {"phasr", T::Phasr},
        {"gdeagle", T::GDeagle},
        {"flame", T::Flame},
        {"sawgun", T::SawGun},
        {"saw", T::Saw},
        {"rocket", T::Rocket},
        {"mortar", T::Mortar},
        {"healthpack", T::HealthPack},
        {"boosttank", T::BoostTank},
        {"gasnade", T::GasNade},
        {"emp", T::Emp},
        {"proxynade", T::ProxyNade},
        {"tavor", T::Tavor},
        {"minigun", T::Minigun},
        {"tec9", T::Tec9},
        {"rg6", T::Rg6},
        {"empnade", T::EmpNade},
        {"xm8", T::Xm8},
        {"flagB", T::FlagBlue},
        {"flagO", T::FlagOrange},
    };
    // initWithName returns an autoreleased record; the RefPtr in names_ is what keeps it alive for
    // later lookups.
    for (const auto& [name, type] : table) names_.emplace_back(WeaponType::initWithName(name, type));
}

Weapon* WeaponFactory::createWeaponFromAmmoType(ItemType type) const {
    Weapon* weapon = createOfClass(type);
    if (weapon) weapon->setAmmoType(type);
    return weapon;
}

Weapon* WeaponFactory::createWeaponFromAmmoType(int type) const {
    // Checking first keeps numbers such as -1 or 35 from becoming an ItemType that names no item.
    const std::optional<ItemType> kind = itemTypeFromInt(type);
    if (!kind) {
        eng::logMessage(eng::LogLevel::Warn, "WeaponFactory", "no item of kind %d", type);
        return nullptr;
    }
    return createWeaponFromAmmoType(*kind);
}

// Dividing by 2^30 and subtracting 1 maps r from 0..2^31-1 onto -1..1; the absolute value after
// scaling lies in 0..n, and the cast drops the fraction. With n = 9 and r = 536870912, 0.5 - 1 =
// -0.5 scales to 4.5, which gives index 4.
size_t WeaponFactory::randomIndex(long r, size_t n) {
    const float x = std::fabs((static_cast<float>(r) / 1073741824.0f - 1.0f) * static_cast<float>(n));
    const auto i = static_cast<size_t>(x);
    // Both ends of the range can reach n itself: r = 0 gives exactly n, and an r close to 2^31
    // rounds up to 2^31 as a float. Those draws go to entry 0 instead of past the end.
    return i < n ? i : 0;
}

Weapon* WeaponFactory::createFromList(const std::vector<ItemType>& list) const {
    // For n = 0 randomIndex still returns 0, which would read past the end of an empty list.
    if (list.empty()) return nullptr;
    return createWeaponFromAmmoType(list[randomIndex(Random::next(), list.size())]);
}

Weapon* WeaponFactory::createRandomWeapon() const {
    return createFromList(allWeapons_);
}
Weapon* WeaponFactory::createRandomPrimaryWeapon() const {
    return createFromList(primaryWeapons_);
}
Weapon* WeaponFactory::createRandomStartWeapon() const {
    return createFromList(startWeapons_);
}
// The list has one entry, so the result is a Deagle whatever the draw, though a number is still
// taken from Random.
Weapon* WeaponFactory::createRandomSecondaryWeapon() const {
    return createFromList(secondaryWeapons_);
}

// Scans the records in table order and compares exactly, case included: "flagB" gives FlagBlue,
// while "flagb" gives None.
ItemType WeaponFactory::getAmmoTypeFromString(const std::string& name) const {
    for (const auto& record : names_)
        if (record->getName() == name) return record->getType();
    return ItemType::None;
}

// Looks in the map first and builds the item on a miss. The map's RefPtr keeps the autoreleased
// item alive, so callers borrow a pointer that lasts as long as the factory.
Weapon* WeaponFactory::prototype(ItemType type) {
    if (auto found = prototypes_.find(type); found != prototypes_.end()) return found->second.get();
    Weapon* weapon = createWeaponFromAmmoType(type);
    // A failed creation is not stored, so the map holds no nulls and the next request tries again.
    if (!weapon) return nullptr;
    prototypes_.emplace(type, weapon);
    return weapon;
}

// The ranges are raw ItemType numbers, so renumbering the enum means changing them too. Kind 10
// passes and gets its prototype; kind 11 gives null and creates nothing.
Weapon* WeaponFactory::getBulletWeaponInfoFromAmmoType(ItemType type) {
    const int k = toInt(type);
    const bool bullets = (k >= 3 && k <= 10) || (k >= 16 && k <= 18) || (k >= 26 && k <= 28) || k == 31;
    return bullets ? prototype(type) : nullptr;
}

// Accepts 2..31 except 12..15, 22 and 24. That covers all the bullet kinds above and more: 11
// passes here but not there.
Weapon* WeaponFactory::getWeaponInfoFromAmmoType(ItemType type) {
    const int k = toInt(type);
    const bool weapon = k >= 2 && k <= 31 && !(k >= 12 && k <= 15) && k != 22 && k != 24;
    return weapon ? prototype(type) : nullptr;
}

bool WeaponFactory::isHandgun(ItemType type) {
    return oneOf(type, {T::Deagle, T::Magnum, T::Uzi, T::GDeagle, T::Tec9});
}

// The Magnum is the one handgun left out here; isReloadHandgun includes it.
bool WeaponFactory::isClipHandgun(ItemType type) {
    return oneOf(type, {T::Deagle, T::Uzi, T::GDeagle, T::Tec9});
}

bool WeaponFactory::isReloadHandgun(ItemType type) {
    return oneOf(type, {T::Deagle, T::Magnum, T::Uzi, T::GDeagle, T::Tec9});
}

bool WeaponFactory::isClipRifle(ItemType type) {
    return oneOf(type, {T::Ak47, T::M16, T::M14, T::Xm8});
}

// Mixes a number range with named kinds, so the 3..9 part depends on the order of the enum.
bool WeaponFactory::isLaserSight(ItemType type) {
    const int k = toInt(type);
    return (k >= 3 && k <= 9) || oneOf(type, {T::GDeagle, T::Tavor, T::Tec9, T::Xm8});
}

bool WeaponFactory::isLauncherMunition(ItemType type) {
    return oneOf(type, {T::Rocket, T::Saw, T::Mortar});
}

// Takes an int because -1 lies outside the item kinds. The block up to 5 passes, then only the
// single numbers listed; 6 and -2 give false.
bool WeaponFactory::isDualWeapon(int type) {
    // -1 is the "no starter weapon" value of the soldier's loadout fields.
    return (type >= -1 && type <= 5) || type == 13 || type == 18 || type == 20 || type == 23 || type == 28 ||
           type == 30;
}
