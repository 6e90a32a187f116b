#pragma once
// The silenced gold pistol of the store upgrade; dual-wieldable.
#include "weapons/Firearm.h"

class GDEAGLE : public Firearm {
  public:
    static GDEAGLE* create();

  protected:
    const FirearmSpec& spec() const override;
};
