#pragma once
// The holder of a weapon: the weapon's own fire cycle decides that a shot
// happens and hands it back here, so the holder can aim it and post it.

class Item;

class WeaponFireDelegate {
  public:
    virtual ~WeaponFireDelegate() = default;
    virtual void weaponDidFire(Item* item) = 0;
};
