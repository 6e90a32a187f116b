#pragma once
// The light assault rifle with scope levels three- and five-fold.
#include "weapons/Firearm.h"

class XM8 : public Firearm {
  public:
    static XM8* create();

  protected:
    const FirearmSpec& spec() const override;
};
