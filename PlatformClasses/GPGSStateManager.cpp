/*
 * Puts one sign-in test in front of the achievement and leaderboard calls and forwards those that
 * pass to static methods of the Android activity through JavaCall. The state is two flags and a
 * client pointer, all static, set from outside and read without a lock. Pushing progress,
 * fetching, submitting and showing do nothing until the test passes; reading a leaderboard score
 * does not ask it.
 */
#include "PlatformClasses/GPGSStateManager.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/JavaCall.h"
#include "engine/Log.h"

bool GPGSStateManager::is_sign_in_completed_ = false;
bool GPGSStateManager::is_auth_in_progress_ = false;
gpg::GameServices* GPGSStateManager::game_services_ = nullptr;

// The completed flag is tested first, so while it is false the activity is not called; a client
// that is set also spares that call.
bool GPGSStateManager::IsAuthorized() {
    eng::logMessage(eng::LogLevel::Debug, "KV2_GPGStateManager", "Entering GPGSStateManager::IsAuthorized()");
    // A native client supplied to this program is the service that is ready; else the activity says.
    return is_sign_in_completed_ && (game_services_ || ApplicationInterface::isGpgsReady());
}

void GPGSStateManager::setSignInCompletedionFlag(bool completed) {
    is_sign_in_completed_ = completed;
}
void GPGSStateManager::setAuthInProgressFlag(bool inProgress) {
    is_auth_in_progress_ = inProgress;
}
bool GPGSStateManager::IsAuthInProgress() {
    return is_auth_in_progress_;
}

void GPGSStateManager::SetPercentCompleteOnAchievement(const std::string& serviceId, int percent) {
    if (!IsAuthorized()) return;
    JavaCall::activityVoid("pushAchievementProgress", "(Ljava/lang/String;I)V", serviceId, percent);
}

void GPGSStateManager::FetchAllAchievements() {
    if (!IsAuthorized()) return;
    JavaCall::activityVoid("fetchAllAchievementsProgress", "()V");
}

void GPGSStateManager::FetchAllAchievementsCallback(bool, const std::string&, int, int) {}

void GPGSStateManager::SubmitHighScore(const std::string& serviceId, long score) {
    if (!IsAuthorized()) return;
    // The value overloads take bool, int and long long, so a plain long would be ambiguous; the
    // cast selects the one that fills the 64-bit slot J.
    JavaCall::activityVoid("submitLeaderboardScore", "(Ljava/lang/String;J)V", serviceId,
                           static_cast<long long>(score));
}

void GPGSStateManager::ShowAchievements() {
    if (IsAuthorized()) JavaCall::activityVoid("showGpgsAchievements", "()V");
}

void GPGSStateManager::ShowAllLeaderboards() {
    if (IsAuthorized()) JavaCall::activityVoid("showGpgsLeaderboards", "()V");
}

std::string GPGSStateManager::FetchLeaderboardScore(const std::string& serviceId) {
    return JavaCall::activityString("requestLeaderboardScore", "(Ljava/lang/String;)Ljava/lang/String;",
                                    serviceId);
}
