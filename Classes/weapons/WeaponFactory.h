#pragma once
// The program-wide maker of items: each ItemType to its class and its name,
// items by kind or drawn at random from fixed lists, the kind classes that
// the store upgrades and the laser sight ask about, and one prototype per
// kind from which the network layer reads weapon numbers.
//
// A kind whose class is not part of this build gives no item, as an unknown
// kind does; numbers from outside (messages, map objects) are checked here.
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "weapons/ItemType.h"
#include "weapons/WeaponType.h"

class Weapon;

class WeaponFactory {
  public:
    static WeaponFactory* sharedWeaponFactory();

    // A new autoreleased item of the kind's class, its kind set; null for
    // 0, 22 and kinds without a class.
    Weapon* createWeaponFromAmmoType(ItemType type) const;
    // The same for a number from outside: null with a log line outside 0..34.
    Weapon* createWeaponFromAmmoType(int type) const;
    // One random draw from the list, then createWeaponFromAmmoType.
    Weapon* createRandomWeapon() const;
    Weapon* createRandomPrimaryWeapon() const;
    Weapon* createRandomStartWeapon() const;
    Weapon* createRandomSecondaryWeapon() const;
    // The kind of the first record named exactly so; None when none is.
    ItemType getAmmoTypeFromString(const std::string& name) const;

    // The prototype of a bullet-firing kind, or null.
    Weapon* getBulletWeaponInfoFromAmmoType(ItemType type);
    // The prototype of a weapon kind (no launched round, shield or power-up), or null.
    Weapon* getWeaponInfoFromAmmoType(ItemType type);

    static bool isHandgun(ItemType type);
    static bool isClipHandgun(ItemType type);
    static bool isReloadHandgun(ItemType type);
    static bool isClipRifle(ItemType type);
    static bool isLaserSight(ItemType type);
    static bool isDualWeapon(int type);
    // Rounds that only a launcher fires (rocket, saw blade, mortar shell).
    static bool isLauncherMunition(ItemType type);

    // Index into a list of n entries for the non-negative 31-bit number r.
    static size_t randomIndex(long r, size_t n);

    const std::vector<ItemType>& getAllWeapons() const { return allWeapons_; }
    const std::vector<ItemType>& getPrimaryWeapons() const { return primaryWeapons_; }
    const std::vector<ItemType>& getStartWeapons() const { return startWeapons_; }
    const std::vector<ItemType>& getSecondaryWeapons() const { return secondaryWeapons_; }
    const std::vector<eng::RefPtr<WeaponType>>& getNameTable() const { return names_; }

  private:
    WeaponFactory();
    Weapon* createFromList(const std::vector<ItemType>& list) const;
    Weapon* prototype(ItemType type);

    std::vector<ItemType> allWeapons_;
    std::vector<ItemType> primaryWeapons_;
    std::vector<ItemType> startWeapons_;
    std::vector<ItemType> secondaryWeapons_;
    std::vector<eng::RefPtr<WeaponType>> names_;
    std::map<ItemType, eng::RefPtr<Weapon>> prototypes_;
};
