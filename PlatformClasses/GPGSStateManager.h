#pragma once
// The game-service sign-in state and the calls into the activity for
// achievements and leaderboards. No native game-services client exists in
// this build.
#include <string>

class GPGSStateManager {
  public:
    static bool IsAuthorized();
    static void setSignInCompletedionFlag(bool completed);
    static void setAuthInProgressFlag(bool inProgress);
    static bool IsAuthInProgress();

    static void SetPercentCompleteOnAchievement(const std::string& serviceId, int percent);
    static void FetchAllAchievements();
    // The answer of FetchAllAchievements; ignored.
    static void FetchAllAchievementsCallback(bool success, const std::string& achievementId, int steps,
                                             int totalSteps);
    static void SubmitHighScore(const std::string& serviceId, long score);
    static void ShowAchievements();
    static void ShowAllLeaderboards();
    // The player's score as decimal text; "" when unknown or the method is missing.
    static std::string FetchLeaderboardScore(const std::string& serviceId);
    // Always null here; the real-time room code checks for it.
    static void* GetGameServices() { return nullptr; }

    static void SignOut() {}
    static void BeginUserInitiatedSignIn() {}
    static void InitServices() {}
    static void ShowLeaderboard(const std::string&) {}
    static bool isServiceInitialized() { return false; }
    static void OnSignOutStarted() {}
    static void OnSignOutCompleted() {}
    static void OnSignInStarted() {}
    static void OnSignInCompleted() {}

  private:
    static bool is_sign_in_completed_;
    static bool is_auth_in_progress_;
};
