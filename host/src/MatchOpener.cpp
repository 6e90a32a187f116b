#include "MatchOpener.h"

#include "engine/Director.h"
#include "engine/String.h"
#include "shell/SharedGlobals.h"
#include "world/match/StageLayer.h"

namespace host {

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

bool MatchOpener::open(const std::string& map, int mode, std::string& error) {
    const int kind = mapTypeFor(mode);
    // Multiplayer maps come from the table by name; an unknown name has no entry.
    if (kind == 3 && (!multiplayerMaps || !multiplayerMaps->objectForKey(map))) {
        error = "unknown map \"" + map + "\"; the maps are:";
        if (mapNames) {
            for (size_t i = 0; i < mapNames->count(); ++i) {
                if (auto* name = mapNames->objectAt<eng::String>(i))
                    error += " \"" + name->getString() + "\"";
            }
        }
        return false;
    }
    gameType = mode;
    mapType = kind;
    hostMapName = map;
    playerTeam = 0;
    eng::Scene* scene = StageLayer::scene();
    if (!scene) {
        error = "the match scene could not be made (map \"" + map + "\", mode " + std::to_string(mode) + ")";
        return false;
    }
    eng::Director::sharedDirector()->replaceScene(scene);
    return true;
}

}  // namespace host
