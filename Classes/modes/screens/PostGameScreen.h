#pragma once
// The results panel of the lobby after an online match: who won, what the
// match earned (experience and battle points with their bonuses), the new
// totals and a promotion. Here the award is computed and booked once; a
// quit books nothing (its penalty was stored when the player left).
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Sprite;
}  // namespace eng
class ScoreList;

class PostGameScreen : public eng::Node {
  public:
    // What a finished match earned.
    struct Award {
        int experience = 0;
        int battlePoints = 0;
    };
    // Completed: max(0, kills - suicides) battle points, 10 more experience
    // (5 more as MVP); in flag mode the finishing bonus becomes 10 per capture.
    static Award completedAward(int kills, int suicides, bool mvp, bool flagMode, int flags);
    // Ended early: max(0, kills - suicides) of each, no bonus.
    static Award endedAward(int kills, int suicides);

    static PostGameScreen* create();
    ~PostGameScreen() override;
    bool init() override;

    void setCTFMode() { flagMode_ = true; }
    void playerCompletedGame();
    void playerEndedGame();
    void playerQuitGame();
    // The result recorded by the match scene (1 quit, 2 ended, 3 completed).
    void showResult(int postGameStatus);

    void setWinnerLabel();
    void setCTFWinnerLabel();
    bool isHostMVP();
    void showPromotion();
    void onOK(eng::Ref*);

    ScoreList* getFinalList() const { return list_; }
    eng::LabelTTF* getWinnerLine() const { return winner_; }
    eng::LabelAtlas* getBonusLine() const { return bonus_; }
    eng::LabelAtlas* getMvpLine() const { return mvpLine_; }
    eng::LabelAtlas* getKillLine() const { return killLine_; }
    eng::LabelAtlas* getSuicideLine() const { return suicideLine_; }
    eng::LabelAtlas* getExperienceLine() const { return experienceLine_; }
    eng::LabelAtlas* getBattlePointLine() const { return pointsLine_; }
    eng::LabelAtlas* getTotalExperience() const { return totalExperience_; }
    eng::LabelAtlas* getPromotionLine() const { return promotion_; }

  private:
    eng::LabelAtlas* addLine(const std::string& text, const eng::Point& at, float scale);
    void writeTotals();
    void book(const Award& award, int kills, int deaths);
    std::string localPeerId() const;

    ScoreList* list_ = nullptr;
    eng::LabelTTF* winner_ = nullptr;
    eng::LabelAtlas* mvpLine_ = nullptr;
    eng::LabelAtlas* bonus_ = nullptr;
    eng::LabelAtlas* killLine_ = nullptr;
    eng::LabelAtlas* suicideLine_ = nullptr;
    eng::LabelAtlas* experienceLine_ = nullptr;
    eng::LabelAtlas* pointsLine_ = nullptr;
    eng::LabelAtlas* totalExperience_ = nullptr;
    eng::LabelAtlas* totalPoints_ = nullptr;
    eng::LabelAtlas* promotion_ = nullptr;
    eng::Sprite* insignia_ = nullptr;
    int mvpBest_ = 0;
    bool flagMode_ = false;
};
