#pragma once
// The game-service sign-in state and the calls into the activity for
// achievements and leaderboards. No native game-services client exists in
// this build.
#include <string>

namespace gpg {
class GameServices;
}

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
    // The platform's game-services client; null where there is none (the
    // real-time room code checks). The shell or a test supplies one.
    static gpg::GameServices* GetGameServices() { return game_services_; }
    static void SetGameServices(gpg::GameServices* services) { game_services_ = services; }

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
    static gpg::GameServices* game_services_;
};
