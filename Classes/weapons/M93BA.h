#pragma once
// The sniper rifle: four rounds, no spread, very fast bullets, four zoom levels.
#include "weapons/Firearm.h"

class M93BA : public Firearm {
  public:
    static M93BA* create();

  protected:
    const FirearmSpec& spec() const override;
};
