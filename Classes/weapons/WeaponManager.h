#pragma once
// The world's loose items: registry, spawning, upkeep and pick-ups. This base
// keeps the calls of the stage; the registry comes with the items' bodies.
#include <string>

class WeaponManager {
  public:
    WeaponManager() = default;
    virtual ~WeaponManager() = default;
    WeaponManager(const WeaponManager&) = delete;
    WeaponManager& operator=(const WeaponManager&) = delete;

    virtual void updateStep(float) {}
    // Motion broadcast of the items, on every location send.
    virtual void updateWeaponsStep(float) {}
    virtual void removeAllWeaponsFromSpace() {}
    virtual void removeAllWeaponsForPeer(const std::string&) {}
    virtual void removeAllWeapons() {}

    bool spawningEnabled = true;
    bool expiryEnabled = true;
};
