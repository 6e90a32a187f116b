#pragma once
// The account client's calls the settings screens make: they mark the parts
// of the player profile they changed for the next upload, have the shared
// control layout written into "CachedControls", and ask whether the player
// is signed in.
#include "PlatformClasses/AccountInterface.h"

using ProfilePart = ProfileDirtyFlag;

class ProfileMarks {
  public:
    static void mark(ProfilePart part) { AccountInterface::getInstance()->setProfileDirty(part); }
    static void saveControlVariables() { AccountInterface::saveControlVariables(); }
    static bool isPlayerAuthenticated() { return AccountInterface::isPlayerAuthenticated(); }
};
