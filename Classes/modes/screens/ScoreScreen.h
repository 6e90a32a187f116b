#pragma once
// The scoreboard panel of multiplayer and spectator matches: the score
// list over a dimmed background, the quit, chat, record and close buttons,
// and the animated "GAME OVER" that stays up at the end of a match. It
// fades in and out at 1000 opacity units a second and parks off screen once
// hidden, so that its buttons cannot be touched.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace eng
class ScoreList;

class ScoreScreen : public eng::Node {
  public:
    static ScoreScreen* create();
    ~ScoreScreen() override;
    bool init() override;

    void showScreen(bool show, bool withButtons);
    void updateStep(float dt);
    // Called once by the match stages when the match is over.
    void endGame();

    ScoreList* getScoreList() const { return list_; }
    // The first active row in score order, else the local soldier.
    std::string getBestPlayerId() const;
    void setOpacity(uint8_t opacity) override;
    bool isShown() const { return shown_; }
    // Not shown and fully faded out.
    bool isHidden() const { return !shown_ && opacity_ <= 0; }
    float getPanelOpacity() const { return opacity_; }
    eng::LabelAtlas* getGameOverLabel() const { return gameOver_; }
    eng::MenuItem* getQuitButton() const { return quit_; }
    eng::MenuItem* getCloseButton() const { return close_; }
    eng::MenuItem* getChatButton() const { return chat_; }
    eng::MenuItem* getRecordButton() const { return record_; }
    // The hosted server's name, shown once the server identifies a player.
    eng::LabelTTF* getServerLabel() const { return serverLabel_; }

    void onPlayerIdentified(eng::Ref* payload);

  private:
    eng::MenuItem* addButton(const eng::Point& at, void (ScoreScreen::*handler)(eng::Ref*));
    eng::Sprite* addIcon(const char* frame, const eng::Point& at, float scale);
    void setButtonShown(eng::MenuItem* button, eng::Node* face, bool shown);
    void onQuit(eng::Ref*);
    void onChat(eng::Ref*);
    void onRecord(eng::Ref*);
    void onClose(eng::Ref*);

    eng::Point centre_;
    eng::Sprite* background_ = nullptr;
    ScoreList* list_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::MenuItem* quit_ = nullptr;
    eng::MenuItem* chat_ = nullptr;
    eng::MenuItem* record_ = nullptr;
    eng::MenuItem* close_ = nullptr;
    eng::LabelTTF* quitCaption_ = nullptr;
    eng::LabelTTF* serverLabel_ = nullptr;
    eng::Sprite* recordIcon_ = nullptr;
    eng::Sprite* closeIcon_ = nullptr;
    eng::Sprite* chatIcon_ = nullptr;
    eng::LabelAtlas* gameOver_ = nullptr;
    float recordTimer_ = 0;
    bool shown_ = false;
    float endAnimation_ = 0;
    float opacity_ = 0;
};
