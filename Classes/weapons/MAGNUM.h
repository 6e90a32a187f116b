#pragma once
// The revolver: six heavy rounds, dual-wieldable; it ejects no casings.
#include "weapons/Firearm.h"

class MAGNUM : public Firearm {
  public:
    static MAGNUM* create();

  protected:
    const FirearmSpec& spec() const override;
};
