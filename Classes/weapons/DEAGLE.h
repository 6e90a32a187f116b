#pragma once
// The standard pistol; a second one can be held in the other hand.
#include "weapons/Firearm.h"

class DEAGLE : public Firearm {
  public:
    static DEAGLE* create();

  protected:
    const FirearmSpec& spec() const override;
};
