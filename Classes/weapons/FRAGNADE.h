#pragma once
// The fragmentation grenade: a blast when its 1.75 s fuse has burnt.
#include "weapons/Grenade.h"

class FRAGNADE : public Grenade {
  public:
    static FRAGNADE* create();

  protected:
    const GrenadeSpec& spec() const override;
};
