#pragma once
// Where a match leads when it ends: a fresh lobby of the same kind, the
// game-type menu or the main menu (and the custom server list a custom room
// leads back to). Those screens lie above the match layer,
// so the application fills these at launch.
#include <functional>

#include "engine/Scene.h"

struct MatchExits {
    std::function<eng::Scene*()> lobby;
    std::function<eng::Scene*()> gameTypeMenu;
    std::function<eng::Scene*()> mainMenu;
    // Where a custom room's lobby leads when its server fails or sends the player away.
    std::function<eng::Scene*()> customServerList;

    static MatchExits& shared();
};
