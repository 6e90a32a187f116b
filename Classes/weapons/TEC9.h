#pragma once
// The machine pistol, dual-wieldable; created with 35 rounds in a clip that holds 40.
#include "weapons/Firearm.h"

class TEC9 : public Firearm {
  public:
    static TEC9* create();

  protected:
    const FirearmSpec& spec() const override;
};
