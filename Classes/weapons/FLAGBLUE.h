#pragma once
// The blue flag.
#include "weapons/FLAG.h"

class FLAGBLUE : public FLAG {
  public:
    static FLAGBLUE* create();
    bool init() override;
};
