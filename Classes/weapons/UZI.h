#pragma once
// The small submachine gun, dual-wieldable.
#include "weapons/Firearm.h"

class UZI : public Firearm {
  public:
    static UZI* create();

  protected:
    const FirearmSpec& spec() const override;
};
