#pragma once
// The orange flag.
#include "weapons/FLAG.h"

class FLAGORANGE : public FLAG {
  public:
    static FLAGORANGE* create();
    bool init() override;
};
