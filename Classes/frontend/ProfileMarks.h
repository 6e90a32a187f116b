#pragma once
// What the settings screens need of the account client's profile half: they
// mark the parts of the player profile that changed for the next upload,
// have the shared control layout written into "CachedControls", and ask
// whether the player is signed in. The account client hears the marks
// through the listener it installs; until one is installed a mark is dropped.
#include <functional>

enum class ProfilePart { Appearance = 1, Name = 2, StoreItems = 3, Scores = 4, ControlLayout = 5 };

class ProfileMarks {
  public:
    using Listener = std::function<void(ProfilePart)>;

    static void mark(ProfilePart part);
    static void setListener(Listener listener);

    // Rewrites "CachedControls" from the shared layout globals: version 1,
    // the six scales with two decimals, then the fourteen coordinates, in the
    // order the account client reads it back (applyControlVariables).
    static void saveControlVariables();
    // Signed in to the account.
    static bool isPlayerAuthenticated();
};
