#pragma once
// The panel laid over training, survival and co-op matches: their pause
// panel, the round panel shown while the local player waits to respawn, and
// the end panels ("TRAINING COMPLETE", "GAME OVER"). Each mode fills it for
// its situation; the panel then fades in or out by itself at 1000 opacity
// units a second and parks off screen once hidden, so that its buttons
// cannot be touched. The end panels of survival and co-op keep the best
// scores and feed the survival leaderboards.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class LabelAtlas;
class Menu;
class MenuItem;
class Sprite;
}  // namespace eng

class MenuScreen : public eng::Node {
  public:
    static constexpr float kFadeRate = 1000;
    static constexpr int kBackgroundOpacityLimit = 150;
    // Leaderboard categories of the best scores.
    static constexpr int kSurvivalBoard = 4;
    static constexpr int kCoopBoard = 5;

    static MenuScreen* create();
    ~MenuScreen() override;
    bool init() override;

    // The fade; called every frame, also while the game is paused.
    void updateStep(float dt);
    void showScreen(bool show) { showing = show; }
    void setMenuOpacity(int value);

    void pauseTraining();
    void resumeTraining();
    void endTraining();
    void pauseSurvival();
    void resumeSurvival();
    void endRound();
    void endSurvival();
    void pauseCoop();
    void resumeCoop();
    void endCoopRound();
    void endCoopSurvival();

    // Button handlers.
    void onQuit(eng::Ref* sender);
    void onRetry(eng::Ref* sender);
    void onKeyboard(eng::Ref* sender);

    // True while the panel should be shown (fading in).
    bool showing = false;

    float getPanelOpacity() const { return opacity_; }
    const eng::Point& getCentre() const { return centre_; }
    eng::Sprite* getBackground() const { return background_; }
    eng::LabelAtlas* getTitleLabel() const { return title_; }
    eng::LabelAtlas* getScoreLabel() const { return score_; }
    eng::LabelAtlas* getKillsLabel() const { return kills_; }
    eng::LabelAtlas* getBestLabel() const { return best_; }
    eng::MenuItem* getQuitButton() const { return quit_; }
    eng::MenuItem* getRetryButton() const { return retry_; }
    eng::MenuItem* getChatButton() const { return chat_; }
    eng::LabelAtlas* getQuitCaption() const { return quitCaption_; }
    eng::LabelAtlas* getRetryCaption() const { return retryCaption_; }
    eng::LabelAtlas* getChatCaption() const { return chatCaption_; }

  private:
    enum class Buttons { None, Quit, QuitAndRetry, QuitAndChat };

    eng::LabelAtlas* addLabel(const std::string& text, float scale);
    eng::MenuItem* addButton(eng::Menu*& menu, void (MenuScreen::*handler)(eng::Ref*));
    void setTitle(const std::string& text);
    void layOut(Buttons buttons, const std::string& quitCaption);
    void place(eng::MenuItem* button, eng::LabelAtlas* caption, const eng::Point& offset);
    void showValues(bool shown, const char* bestKey);
    // The stored best beside this score: a new best is stored, reported and shown in red.
    void settleBest(const char* bestKey, int board);

    eng::Point centre_;
    float opacity_ = 0;
    eng::Sprite* background_ = nullptr;
    eng::LabelAtlas* title_ = nullptr;
    eng::LabelAtlas* score_ = nullptr;
    eng::LabelAtlas* kills_ = nullptr;
    eng::LabelAtlas* best_ = nullptr;
    eng::Menu* chatMenu_ = nullptr;
    eng::Menu* quitMenu_ = nullptr;
    eng::Menu* retryMenu_ = nullptr;
    eng::MenuItem* chat_ = nullptr;
    eng::MenuItem* quit_ = nullptr;
    eng::MenuItem* retry_ = nullptr;
    eng::LabelAtlas* chatCaption_ = nullptr;
    eng::LabelAtlas* quitCaption_ = nullptr;
    eng::LabelAtlas* retryCaption_ = nullptr;
};
