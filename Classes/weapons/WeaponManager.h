#pragma once
// The world's loose items as far as the stage calls them. The world weapon
// manager is not built yet: these do nothing.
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
