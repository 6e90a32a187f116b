#pragma once
// The grenade launcher: six shells to a clip, launched 0.25 s apart.
#include "weapons/Launcher.h"

class RG6 : public Launcher {
  public:
    static RG6* create();

  protected:
    const LauncherSpec& spec() const override;
};
