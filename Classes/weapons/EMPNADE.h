#pragma once
// The EMP grenade: a small blast with a long-lived plasma ball after 1.75 s.
#include "weapons/Grenade.h"

class EMPNADE : public Grenade {
  public:
    static EMPNADE* create();

  protected:
    const GrenadeSpec& spec() const override;
};
