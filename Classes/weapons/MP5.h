#pragma once
// The submachine gun: the fastest fire of the guns.
#include "weapons/Firearm.h"

class MP5 : public Firearm {
  public:
    static MP5* create();

  protected:
    const FirearmSpec& spec() const override;
};
