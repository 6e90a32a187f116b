#pragma once
// This product's ids of the game service for each achievement identifier and
// leaderboard type, with the reverse lookups. "" (or -1 / 21) when none.
#include <string>

#include "PlatformClasses/GameServiceTypes.h"

class GameServiceIds {
  public:
    static std::string achievementId(const std::string& identifier);
    static std::string achievementIdentifierForId(const std::string& serviceId);
    static std::string leaderboardId(int type);
    static int leaderboardTypeForId(const std::string& serviceId);
};
