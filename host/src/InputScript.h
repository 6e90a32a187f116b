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
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace host {

class InputRouter;

class InputScript {
  public:
    enum class Kind { Key, MouseDown, MouseUp, MouseMove, FireAtPeer, Place, Wait, Die, Quit };
    enum class Until { PeerSeen, PeerDead, LocalDead, LocalAlive };
    struct Action {
        double at = 0;
        Kind kind = Kind::Key;
        SDL_Keycode key = SDLK_UNKNOWN;
        bool down = false;
        int x = 0;
        int y = 0;
        Until until = Until::PeerSeen;
    };

    // nullopt with `error` naming the line when the text is bad.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // Every action due by `seconds`, in order; then the pointer follows the
    // other player while fire-at-peer is on.
    void runUntil(double seconds, InputRouter& router);
    const std::vector<Action>& actions() const { return actions_; }
    bool isFiringAtPeer() const { return firingAtPeer_; }

  private:
    void apply(const Action& action, InputRouter& router);
    // Presses the button on the other player the first time, moves the pointer later.
    void pointAtPeer(InputRouter& router);
    static bool holds(Until condition);

    std::vector<Action> actions_;
    size_t next_ = 0;
    // Seconds the script has stood at its waits so far.
    double waited_ = 0;
    bool blocked_ = false;
    bool firingAtPeer_ = false;
    bool pressed_ = false;
};

}  // namespace host
