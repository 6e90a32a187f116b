#pragma once
// The rocket launcher: three rockets to a clip, launched 1.25 s apart.
#include "weapons/Launcher.h"

class SMAW : public Launcher {
  public:
    static SMAW* create();

  protected:
    const LauncherSpec& spec() const override;
};
