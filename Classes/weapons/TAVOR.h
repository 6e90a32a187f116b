#pragma once
// The bullpup rifle; created with 35 rounds in a clip that holds 30.
#include "weapons/Firearm.h"

class TAVOR : public Firearm {
  public:
    static TAVOR* create();

  protected:
    const FirearmSpec& spec() const override;
};
