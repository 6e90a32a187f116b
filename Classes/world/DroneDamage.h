#pragma once
// What a drone offers the layers below the drones' own: the network applies
// through it a hit that another device reported on one of the match's drones.
#include <string>

class DroneDamage {
  public:
    virtual void addReportedDamage(int damage, const std::string& shooterId, int ammoType) = 0;

  protected:
    ~DroneDamage() = default;
};
