#pragma once
// Local scores of the 7 leaderboards, kept in the stored settings under
// "LBKey.<category>", submitted to the game service and reconciled with the
// server's scores. A program-wide node that owns its retry timer (first after
// 5 s, then every 10 s).
#include <optional>
#include <string>

#include "PlatformClasses/GameServiceTypes.h"
#include "engine/Node.h"

class LeaderBoardBridge : public eng::Node {
  public:
    static LeaderBoardBridge* sharedLeaderBoardBridge();
    // Drops the instance and its timer (tests).
    static void purgeSharedLeaderBoardBridge();

    static std::string getCategory(int type);
    static std::string getCategoryKey(int type);

    int getScoreData(int type) const;
    void setLocalScore(int type, int score);
    void addLocalScore(int type, int delta);
    void updateLocalScore(int type, int score);
    bool checkLocalScore(int type, int score) const;
    void clearLocalScores();

    int calcPlayerExp() const;
    int calcPlayerPoints() const;
    int calcPlayerSkill();
    int getCachedPlayerSkill() const { return cachedSkill; }
    void updatePlayerSkill(int, int) {}

    void getServerScores();
    void retrieveScore(int type);
    void processSeverScores(int type, long long score);
    void statusChecker(float dt);
    void setTryLoadScores(bool enabled) { retriesEnabled = enabled; }
    bool isFetchPending() const { return fetchPending; }

    void reportScore(int type);
    void sendServerScore(int type) { reportScore(type); }
    void sendServerScores();
    void showLeaderboard(int type);

    // A plain decimal score that fits the stored int; nullopt for anything else.
    static std::optional<int> parseScore(const std::string& text);

  private:
    bool initBridge();

    bool fetchPending = false;
    bool retriesEnabled = false;
    int cachedSkill = 0;
};
