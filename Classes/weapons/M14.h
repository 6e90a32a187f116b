#pragma once
// The hunting rifle: six heavy rounds, no spread, long range and scope.
#include "weapons/Firearm.h"

class M14 : public Firearm {
  public:
    static M14* create();

  protected:
    const FirearmSpec& spec() const override;
};
