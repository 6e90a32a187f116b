/*
 * Keeps a percentage for each achievement in StoredSettings and pushes it to the game service
 * through GPGSStateManager. The local setters write only the settings, and nothing is sent until
 * one of the send methods is called. Fetching the server's progress needs sign-in, so an attempt
 * made too early leaves fetchPending set for the timer to pick up.
 */
#include "PlatformClasses/AchievementBridge.h"

#include <array>

#include "PlatformClasses/GPGSStateManager.h"
#include "PlatformClasses/GameServiceIds.h"
#include "engine/Director.h"
#include "shell/StoredSettings.h"

namespace {

// The position is the achievement type: "E2" is 0, "O1" is 9 and "O12" is 20. The texts are also
// the settings keys, so changing one loses sight of the progress stored under it.
constexpr std::array<const char*, kAchievementCount> kIdentifiers = {
    "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9",  "E10", "O1",  "O2",
    "O3", "O4", "O5", "O6", "O7", "O8", "O9", "O10", "O11", "O12",
};

// Held until purged. The holder is never destroyed, so an instance still held
// at exit is not torn down after the engine.
eng::RefPtr<AchievementBridge>& sharedBridge() {
    static auto* held = new eng::RefPtr<AchievementBridge>();
    return *held;
}

}  // namespace

AchievementBridge* AchievementBridge::sharedAchievementBridge() {
    eng::RefPtr<AchievementBridge>& bridge = sharedBridge();
    if (!bridge) {
        bridge = eng::RefPtr<AchievementBridge>::adopt(new AchievementBridge());
        bridge->initBridge();
    }
    return bridge.get();
}

void AchievementBridge::purgeSharedAchievementBridge() {
    eng::RefPtr<AchievementBridge>& bridge = sharedBridge();
    if (!bridge) return;
    // reset drops only this holder's reference, so the timer is removed first.
    bridge->unscheduleAllSelectors();
    bridge.reset();
}

bool AchievementBridge::initBridge() {
    // Cleared before the first attempt, so that an attempt made before sign-in
    // is retried by the timer.
    fetchPending = false;
    retriesEnabled = true;
    getServerProgress();
    schedule(&AchievementBridge::statusChecker, 10.0f, eng::kRepeatForever, 5.0f);
    // Never in a scene: its timer runs anyway.
    resumeSchedulerAndActions();
    return true;
}

void AchievementBridge::getServerProgress() {
    if (GPGSStateManager::IsAuthorized())
        GPGSStateManager::FetchAllAchievements();
    else
        fetchPending = true;
}

void AchievementBridge::statusChecker(float) {
    if (!retriesEnabled || !fetchPending) return;
    // Cleared before the attempt because getServerProgress sets it again while sign-in is missing;
    // clearing it afterwards would end the retries.
    fetchPending = false;
    getServerProgress();
}

// An unknown type gives "", on which getAchievementData returns 0 and setLocalProgress stores
// nothing.
std::string AchievementBridge::getIdentifier(int type) {
    if (type < 0 || type >= kAchievementCount) return "";
    return kIdentifiers[type];
}

int AchievementBridge::findAchievementType(const std::string& identifier) {
    for (int i = 0; i < kAchievementCount; ++i)
        if (identifier == kIdentifiers[i]) return i;
    return kAchievementNotFound;
}

float AchievementBridge::getAchievementData(int type) const {
    const std::string id = getIdentifier(type);
    return id.empty() ? 0.0f : StoredSettings::getFloat(id);
}

void AchievementBridge::setLocalProgress(int type, float percent) {
    const std::string id = getIdentifier(type);
    if (!id.empty()) StoredSettings::setFloat(id, percent);
}

void AchievementBridge::addLocalProgress(int type, float delta) {
    setLocalProgress(type, getAchievementData(type) + delta);
}

// With 40 stored, 57.9 is kept as 57 and 39 is ignored.
void AchievementBridge::updateLocalProgress(int type, float percent) {
    if (percent > getAchievementData(type))
        setLocalProgress(type, static_cast<float>(static_cast<int>(percent)));
}

// Sends the stored percentage cut to a whole number; a type without a service id is skipped.
void AchievementBridge::sendServerProgress(int type) {
    const std::string serviceId = GameServiceIds::achievementId(getIdentifier(type));
    if (serviceId.empty()) return;
    GPGSStateManager::SetPercentCompleteOnAchievement(serviceId, static_cast<int>(getAchievementData(type)));
}

void AchievementBridge::sendServerAllProgress() {
    for (int i = 0; i < kAchievementCount; ++i) sendServerProgress(i);
}

void AchievementBridge::showAchievements() {
    GPGSStateManager::ShowAchievements();
}
