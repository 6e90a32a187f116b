/*
 * Reads and writes scores by category in the stored settings and exchanges them with the game
 * service. Server scores flow from getServerScores through retrieveScore and parseScore to
 * processSeverScores, which either raises the local score or only sets flags in the settings.
 * fetchPending links the fetch to the timer: a fetch that finds no sign-in or gets no text sets
 * it, and statusChecker then repeats the whole fetch. In the other direction, reportScore submits
 * whatever is stored.
 */
#include "PlatformClasses/LeaderBoardBridge.h"

#include <algorithm>
#include <array>
#include <climits>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "PlatformClasses/GameServiceIds.h"
#include "engine/Log.h"
#include "network/NetworkManager.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

// Indexed by leaderboard type. The strings are also part of the storage keys, so changing one
// would leave scores already saved under the old key unread.
constexpr std::array<const char*, kLeaderboardCount> kCategories = {
    "experience.earned", "experience.lost", "kills", "deaths", "survival", "survival.coop", "points",
};

// Held until purged. The holder is never destroyed, so an instance still held
// at exit is not torn down after the engine.
eng::RefPtr<LeaderBoardBridge>& sharedBridge() {
    static auto* held = new eng::RefPtr<LeaderBoardBridge>();
    return *held;
}

}  // namespace

LeaderBoardBridge* LeaderBoardBridge::sharedLeaderBoardBridge() {
    eng::RefPtr<LeaderBoardBridge>& bridge = sharedBridge();
    if (!bridge) {
        // Stored before initBridge runs, so a nested call during the first fetch finds this
        // instance instead of making a second one.
        bridge = eng::RefPtr<LeaderBoardBridge>::adopt(new LeaderBoardBridge());
        bridge->initBridge();
    }
    return bridge.get();
}

void LeaderBoardBridge::purgeSharedLeaderBoardBridge() {
    eng::RefPtr<LeaderBoardBridge>& bridge = sharedBridge();
    if (!bridge) return;
    // The timer is stopped explicitly, so it ends even if another reference keeps the node alive.
    bridge->unscheduleAllSelectors();
    bridge.reset();
}

bool LeaderBoardBridge::initBridge() {
    // Cleared before the first attempt, so that an attempt made before sign-in
    // is retried by the timer.
    fetchPending = false;
    cachedSkill = 0;
    retriesEnabled = true;
    getServerScores();
    schedule(&LeaderBoardBridge::statusChecker, 10.0f, eng::kRepeatForever, 5.0f);
    resumeSchedulerAndActions();
    return true;
}

std::string LeaderBoardBridge::getCategory(int type) {
    if (type < 0 || type >= kLeaderboardCount) return "";
    return kCategories[type];
}

// Type 2 gives "LBKey.kills". A type out of range gives an empty key, which getScoreData reads as
// 0 and setLocalScore ignores.
std::string LeaderBoardBridge::getCategoryKey(int type) {
    if (type < 0 || type >= kLeaderboardCount) return "";
    return std::string("LBKey.") + kCategories[type];
}

int LeaderBoardBridge::getScoreData(int type) const {
    const std::string key = getCategoryKey(type);
    return key.empty() ? 0 : StoredSettings::getInt(key);
}

void LeaderBoardBridge::setLocalScore(int type, int score) {
    const std::string key = getCategoryKey(type);
    if (!key.empty()) StoredSettings::setInt(key, score);
}

void LeaderBoardBridge::addLocalScore(int type, int delta) {
    setLocalScore(type, getScoreData(type) + delta);
}

void LeaderBoardBridge::updateLocalScore(int type, int score) {
    if (checkLocalScore(type, score)) setLocalScore(type, score);
}

// Strictly greater, so an equal score causes no write in updateLocalScore.
bool LeaderBoardBridge::checkLocalScore(int type, int score) const {
    return score > getScoreData(type);
}

void LeaderBoardBridge::clearLocalScores() {
    for (int i = 0; i < kLeaderboardCount; ++i) setLocalScore(i, 0);
}

int LeaderBoardBridge::calcPlayerExp() const {
    return getScoreData(kLeaderboardExperienceEarned);
}

int LeaderBoardBridge::calcPlayerPoints() const {
    return getScoreData(kLeaderboardPoints) +
           AccountInterface::sharedAccountInterface()->getPlayerProfileData();
}

int LeaderBoardBridge::calcPlayerSkill() {
    const float kills = static_cast<float>(getScoreData(kLeaderboardKills));
    const float deaths = static_cast<float>(std::max(getScoreData(kLeaderboardDeaths), 1));
    const float skill = kills / deaths * 25.0f;
    // The upper limit is tested before the cast, so a huge ratio is never converted to an int it
    // may not fit. 10 kills and 4 deaths give 62.5, stored as 62; 4 kills and no deaths give 100,
    // stored as 99.
    cachedSkill = skill >= 99.0f ? 99 : std::clamp(static_cast<int>(skill), 0, 99);
    return cachedSkill;
}

void LeaderBoardBridge::getServerScores() {
    if (AccountInterface::sharedAccountInterface()->isScoreOverride()) return;
    if (!SCORE_SYNC && !StoredSettings::getBool(settings::kCheckSync)) return;
    if (!NetworkManager::sharedNetworkManager()->isPlayerAuthenticated()) {
        // Only the missing sign-in asks for a retry; the two returns above leave the flag as it
        // was.
        fetchPending = true;
        return;
    }
    for (int i = 0; i < kLeaderboardCount; ++i) retrieveScore(i);
}

std::optional<int> LeaderBoardBridge::parseScore(const std::string& text) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value itself cannot overflow however long the text is.
        // "2147483647" passes and "2147483648" does not; signs and spaces are refused above.
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

void LeaderBoardBridge::retrieveScore(int type) {
    const std::string serviceId = GameServiceIds::leaderboardId(type);
    if (serviceId.empty()) return;
    const std::string text = GPGSStateManager::FetchLeaderboardScore(serviceId);
    if (text.empty()) {
        // No text means try again later, and the retry asks for every leaderboard, not just this
        // one. Malformed text below is dropped without a retry.
        fetchPending = true;
        return;
    }
    const std::optional<int> score = parseScore(text);
    if (!score) {
        eng::logMessage(eng::LogLevel::Warn, "main", "ignoring a malformed server score for %s",
                        getCategory(type).c_str());
        return;
    }
    processSeverScores(type, *score);
}

void LeaderBoardBridge::processSeverScores(int type, long long score) {
    if (score < INT_MIN || score > INT_MAX) return;
    const int value = static_cast<int>(score);
    if (SCORE_SYNC) {
        // Only ever raises the stored score; a lower server score changes nothing.
        updateLocalScore(type, value);
    } else if (StoredSettings::getBool(settings::kCheckSync) && checkLocalScore(type, value)) {
        StoredSettings::setBool(settings::kShowCheckSync, true);
        // Clearing the check makes this a one-time notice: the remaining scores of the same pass
        // no longer get here. The local score stays as it is.
        StoredSettings::setBool(settings::kCheckSync, false);
    }
}

void LeaderBoardBridge::statusChecker(float) {
    if (!retriesEnabled || !fetchPending) return;
    // Cleared before the fetch, because the fetch may set it again; clearing it afterwards would
    // lose that request.
    fetchPending = false;
    getServerScores();
}

void LeaderBoardBridge::reportScore(int type) {
    const std::string serviceId = GameServiceIds::leaderboardId(type);
    if (serviceId.empty()) return;
    GPGSStateManager::SubmitHighScore(serviceId, getScoreData(type));
}

void LeaderBoardBridge::sendServerScores() {
    for (int i = 0; i < kLeaderboardCount; ++i) reportScore(i);
}

void LeaderBoardBridge::showLeaderboard(int type) {
    if (!GameServiceIds::leaderboardId(type).empty()) GPGSStateManager::ShowAllLeaderboards();
}
