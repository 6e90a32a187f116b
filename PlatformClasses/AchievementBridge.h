#pragma once
// Local progress of the 21 achievements, kept in the stored settings under the
// bare identifiers, pushed to the game service. A program-wide node so that
// it can own its retry timer (first after 5 s, then every 10 s).
#include <string>

#include "PlatformClasses/GameServiceTypes.h"
#include "engine/Node.h"

class AchievementBridge : public eng::Node {
  public:
    static AchievementBridge* sharedAchievementBridge();
    // Drops the instance and its timer (tests).
    static void purgeSharedAchievementBridge();

    void getServerProgress();
    void statusChecker(float dt);
    void setTryLoadAchievements(bool enabled) { retriesEnabled = enabled; }
    bool isFetchPending() const { return fetchPending; }
    bool areRetriesEnabled() const { return retriesEnabled; }

    static std::string getIdentifier(int type);
    static int findAchievementType(const std::string& identifier);

    float getAchievementData(int type) const;
    void setLocalProgress(int type, float percent);
    void addLocalProgress(int type, float delta);
    // Stores the percent, truncated, only when it exceeds the stored progress.
    void updateLocalProgress(int type, float percent);

    void sendServerProgress(int type);
    void reportAchievement(int type) { sendServerProgress(type); }
    void sendServerAllProgress();
    void showAchievements();

  private:
    bool initBridge();

    bool fetchPending = false;
    bool retriesEnabled = false;
};
