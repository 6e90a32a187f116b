#pragma once
// The development entry --map/--mode: sets the mode globals and replaces the
// running scene with a match.
#include <string>

namespace host {

class MatchOpener {
  public:
    // The map kind of a game type: 1 training, 2 survival and co-op, 3 multiplayer maps.
    static int mapTypeFor(int gameType);
    // Training, survival and co-op always play their own map.
    static bool playsItsOwnMap(int gameType) { return mapTypeFor(gameType) != 3; }
    // "training", "survival", ... for the host's messages.
    static const char* gameTypeName(int gameType);
    // The map table's name equal to `name` without regard to case; "" when
    // none is (call after launch, when the table is filled).
    static std::string mapNamed(const std::string& name);
    // Call after launch (the map table is filled then). False with `error` set
    // when the map is unknown or the match cannot be made.
    // The local player plays on `team` (-1: a spectator without one); a
    // multiplayer match lasts `matchSeconds` (0: what a new lobby gives).
    static bool open(const std::string& map, int gameType, std::string& error, int team = 0,
                     int matchSeconds = 0);
};

}  // namespace host
