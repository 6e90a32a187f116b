#pragma once
// The gas grenade: a cloud of gas after a 1.2 s fuse.
#include "weapons/Grenade.h"

class GASNADE : public Grenade {
  public:
    static GASNADE* create();

  protected:
    const GrenadeSpec& spec() const override;
};
