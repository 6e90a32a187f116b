/*
 * Turns a map name and a game type into a running match. The map is checked first, then the shared
 * globals are written, and only then is the scene built and handed to the director. An unknown map
 * therefore leaves the globals untouched, while a scene that cannot be made leaves them changed.
 */
#include "MatchOpener.h"

#include <strings.h>

#include "engine/Director.h"
#include "engine/String.h"
#include "shell/SharedGlobals.h"
#include "world/match/StageLayer.h"

namespace host {

// Types 3 and 4 fall to the default, as does any unknown number, and so need a named map.
int MatchOpener::mapTypeFor(int gameType) {
    switch (gameType) {
        case 0:
            return 1;
        case 1:
        case 2:
        case 5:
            return 2;
        default:
            return 3;
    }
}

const char* MatchOpener::gameTypeName(int gameType) {
    constexpr const char* kNames[] = {
        "training", "survival", "online co-op", "local-network match", "online match", "local-network co-op"};
    // The range test guards the table: 5 is the last valid index, and -1 or 6 gives "unknown".
    return gameType >= 0 && gameType < static_cast<int>(std::size(kNames)) ? kNames[gameType] : "unknown";
}

// Returns the table's own spelling rather than the caller's, because open() uses the result as the
// key into multiplayerMaps.
std::string MatchOpener::mapNamed(const std::string& name) {
    if (!mapNames) return {};
    for (size_t i = 0; i < mapNames->count(); ++i) {
        auto* known = mapNames->objectAt<eng::String>(i);
        if (known && ::strcasecmp(known->getString().c_str(), name.c_str()) == 0) return known->getString();
    }
    return {};
}

namespace {

constexpr int kLobbyMatchSeconds = 400;

}  // namespace

bool MatchOpener::open(const std::string& map, int mode, std::string& error, int team, int matchSeconds) {
    const int kind = mapTypeFor(mode);
    // Multiplayer maps come from the table by name; an unknown name has no entry.
    std::string name = map;
    // For the other kinds the name passes through unchecked.
    if (kind == 3) {
        name = mapNamed(map);
        if (name.empty() || !multiplayerMaps || !multiplayerMaps->objectForKey(name)) {
            error = "unknown map \"" + map + "\"; the maps are:";
            if (mapNames) {
                for (size_t i = 0; i < mapNames->count(); ++i) {
                    if (auto* known = mapNames->objectAt<eng::String>(i))
                        error += " \"" + known->getString() + "\"";
                }
            }
            return false;
        }
    }
    // StageLayer::scene() takes no arguments, so the choices must be in the globals before it is
    // called.
    gameType = mode;
    mapType = kind;
    hostMapName = name;
    playerTeam = team;
    // The match length a new lobby gives its match; this opener stands in for the lobby.
    multiplayerGameTime = matchSeconds > 0 ? matchSeconds : kLobbyMatchSeconds;
    eng::Scene* scene = StageLayer::scene();
    if (!scene) {
        error = "the match scene could not be made (map \"" + name + "\", mode " + std::to_string(mode) + ")";
        return false;
    }
    eng::Director::sharedDirector()->replaceScene(scene);
    return true;
}

}  // namespace host
