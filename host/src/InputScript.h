#pragma once
// Timed input for a headless run (--script FILE): one action a line, "SECONDS
// ACTION ...", handed to the host's input routing when the run's clock
// reaches it, as a window's events would be. Blank lines and "#" comments are
// skipped. Actions:
//   key NAME down|up      a key by its SDL name ("d", "Left", "e")
//   mouse down|up|move X Y the left button or the pointer at window pixels
//   fire-at-peer on|off   the left button held with the pointer kept on the
//                         first other player's soldier (spectators skipped),
//                         frame by frame
//   place X Y             the local soldier put at that point of the map
//                         (a testing aid: a scripted match starts from known places)
//   die                   the local soldier killed, as by a drone (a testing aid)
//   wait peer|peer-dead|dead|alive
//                         the script stops here until the first other player's
//                         soldier has been seen alive, that soldier is dead, or
//                         the local soldier is dead or alive; the times of the
//                         later actions count from the moment it goes on
//   quit                  leave the match as the scoreboard's quit button does
// Menus and dialogs (these wait, like "wait", until they can act):
//   wait screen NAME      until the named screen runs ("title", "main-menu", ...;
//                         each logs "screen entered: NAME")
//   wait label TEXT...    until a label showing exactly that text is on screen
//   press CAPTION...      a tap on the button whose caption is that text
//                         (the topmost one shown), once it is on screen; a
//                         button without a caption by its name ("options",
//                         "invite", "customize", "time-up", "password", ...)
//   type TEXT...          the text typed into the field being edited; with none
//                         being edited, the topmost field shown is tapped first
//   type-file PATH        the first line of that file typed, once the file
//                         holds one (a test writes what the run must type)
//   end                   the run ends after this frame
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace host {

class InputRouter;

class InputScript {
  public:
    enum class Kind {
        Key,
        MouseDown,
        MouseUp,
        MouseMove,
        FireAtPeer,
        Place,
        Wait,
        Die,
        Quit,
        Press,
        Type,
        TypeFile,
        End
    };
    enum class Until { PeerSeen, PeerDead, LocalDead, LocalAlive, Screen, Label };
    struct Action {
        double at = 0;
        Kind kind = Kind::Key;
        SDL_Keycode key = SDLK_UNKNOWN;
        bool down = false;
        int x = 0;
        int y = 0;
        Until until = Until::PeerSeen;
        // The screen name, label text, caption, text or path of the action.
        std::string text;
    };

    // nullopt with `error` naming the line when the text is bad.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // Every action due by `seconds`, in order; then the pointer follows the
    // other player while fire-at-peer is on.
    void runUntil(double seconds, InputRouter& router);
    const std::vector<Action>& actions() const { return actions_; }
    bool isFiringAtPeer() const { return firingAtPeer_; }
    // An "end" action has run.
    bool isEnded() const { return ended_; }

  private:
    void apply(const Action& action, InputRouter& router);
    // Presses the button on the other player the first time, moves the pointer later.
    void pointAtPeer(InputRouter& router);
    static bool holds(const Action& action);
    // Whether the action can act now (waits and menu actions wait for their moment).
    static bool ready(const Action& action);
    // A tap at a design point, as the mouse's press and release.
    static void tapAt(const eng::Point& design, InputRouter& router);
    static void typeText(const std::string& text, InputRouter& router);

    std::vector<Action> actions_;
    size_t next_ = 0;
    // Seconds the script has stood at its waits so far.
    double waited_ = 0;
    bool blocked_ = false;
    bool firingAtPeer_ = false;
    bool pressed_ = false;
    bool ended_ = false;
};

}  // namespace host
