// Built when the match world (StageLayer) is part of the library.
#include "MatchOpener.h"
#include "SharedGlobals.h"
#include "StageLayer.h"
#include "engine/Director.h"
#include "engine/String.h"

namespace host {

bool MatchOpener::available() {
    return true;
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
