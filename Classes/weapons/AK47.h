#pragma once
// The assault rifle: automatic, 35-round clip, three zoom levels.
#include "weapons/Firearm.h"

class AK47 : public Firearm {
  public:
    static AK47* create();

  protected:
    const FirearmSpec& spec() const override;
};
