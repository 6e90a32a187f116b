/*
 * Translates achievement names and leaderboard numbers to game service ids and back, from two
 * constant tables. Forward and reverse lookups read the same rows, so one edit changes both
 * directions. Text is compared exactly, including case.
 */
#include "PlatformClasses/GameServiceIds.h"

#include <array>
#include <utility>

namespace {

// The size is fixed: a row too many fails to compile, but a missing one leaves null pointers that
// the scans would compare with a string.
constexpr std::array<std::pair<const char*, const char*>, kAchievementCount> kAchievementIds = {{
    {"E2", "CgkIkv2AchE2"},   {"E3", "CgkIkv2AchE3"}, {"E4", "CgkIkv2AchE4"},   {"E5", "CgkIkv2AchE5"},
    {"E6", "CgkIkv2AchE6"},   {"E7", "CgkIkv2AchE7"}, {"E8", "CgkIkv2AchE8"},   {"E9", "CgkIkv2AchE9"},
    {"E10", "CgkIkv2AchE10"}, {"O1", "CgkIkv2AchO1"}, {"O2", "CgkIkv2AchO2"},   {"O3", "CgkIkv2AchO3"},
    {"O4", "CgkIkv2AchO4"},   {"O5", "CgkIkv2AchO5"}, {"O6", "CgkIkv2AchO6"},   {"O7", "CgkIkv2AchO7"},
    {"O8", "CgkIkv2AchO8"},   {"O9", "CgkIkv2AchO9"}, {"O10", "CgkIkv2AchO10"}, {"O11", "CgkIkv2AchO11"},
    {"O12", "CgkIkv2AchO12"},
}};

// Position is the type, so the order must follow ELeaderboardType: kLeaderboardKills is 2 and
// reads the third entry.
constexpr std::array<const char*, kLeaderboardCount> kLeaderboardIds = {
    "CgkIkv2LbExpEarned", "CgkIkv2LbExpLost", "CgkIkv2LbKills",  "CgkIkv2LbDeaths",
    "CgkIkv2LbSurvival",  "CgkIkv2LbCoop",    "CgkIkv2LbPoints",
};

}  // namespace

std::string GameServiceIds::achievementId(const std::string& identifier) {
    for (const auto& [name, id] : kAchievementIds)
        if (identifier == name) return id;
    return "";
}

std::string GameServiceIds::achievementIdentifierForId(const std::string& serviceId) {
    for (const auto& [name, id] : kAchievementIds)
        if (serviceId == id) return name;
    return "";
}

std::string GameServiceIds::leaderboardId(int type) {
    // Both ends are checked before indexing: 6 is the last valid type, 7 gives "".
    if (type < 0 || type >= kLeaderboardCount) return "";
    return kLeaderboardIds[type];
}

int GameServiceIds::leaderboardTypeForId(const std::string& serviceId) {
    for (int i = 0; i < kLeaderboardCount; ++i)
        if (serviceId == kLeaderboardIds[i]) return i;
    return -1;
}
