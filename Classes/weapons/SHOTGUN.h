#pragma once
// The shotgun: six pellets per shot, short range; its flash hangs on its picture.
#include "weapons/Firearm.h"

class SHOTGUN : public Firearm {
  public:
    static SHOTGUN* create();

  protected:
    const FirearmSpec& spec() const override;
};
