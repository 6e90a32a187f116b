/*
 * Numbers the achievements and leaderboards and gives the counts that size the id tables.
 */
#pragma once
// The 21 achievements and 7 leaderboards of the game service.
enum EAchievementType {
    kAchievementE2 = 0,
    kAchievementE3,
    kAchievementE4,
    kAchievementE5,
    kAchievementE6,
    kAchievementE7,
    kAchievementE8,
    kAchievementE9,
    kAchievementE10,
    kAchievementO1,
    kAchievementO2,
    kAchievementO3,
    kAchievementO4,
    kAchievementO5,
    kAchievementO6,
    kAchievementO7,
    kAchievementO8,
    kAchievementO9,
    kAchievementO10,
    kAchievementO11,
    kAchievementO12,
    // One past the last real value, kAchievementO12 = 20, and equal to kAchievementCount.
    kAchievementNotFound = 21,
};
constexpr int kAchievementCount = 21;

// These values index the leaderboard id table, so a new or moved entry needs the table and
// kLeaderboardCount changed with it.
enum ELeaderboardType {
    kLeaderboardExperienceEarned = 0,
    kLeaderboardExperienceLost,
    kLeaderboardKills,
    kLeaderboardDeaths,
    kLeaderboardSurvival,
    kLeaderboardSurvivalCoop,
    kLeaderboardPoints,
};
constexpr int kLeaderboardCount = 7;
