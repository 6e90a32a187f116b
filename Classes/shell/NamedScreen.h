#pragma once
// A screen outside a match that tells its name ("title", "main-menu", ...):
// the log says when it is entered, and the desktop host's scripts wait for it.
namespace eng {
class Scene;
}

class NamedScreen {
  public:
    virtual ~NamedScreen() = default;
    virtual const char* screenName() const = 0;

    // One info line "screen entered: NAME".
    static void logEntered(const char* name);
    // The named screen at the top of the scene (none while it is a transition).
    static const NamedScreen* of(eng::Scene* scene);
};
