#pragma once
// The game-type menu lies above the social screens; the application fills
// the match's exit table with it at launch, and the hub's BACK reads it there.
#include "engine/Scene.h"
#include "world/match/MatchExits.h"

namespace social_exits {

inline eng::Scene* gameTypeMenu() {
    const auto& menu = MatchExits::shared().gameTypeMenu;
    return menu ? menu() : nullptr;
}

}  // namespace social_exits
