#pragma once
// The local-network game browser, between the connection menu and a
// local-network lobby: it searches the local network for hosted games, shows
// one found game at a time with arrows to step through them, and offers JOIN
// (the shown game), HOST (a new game on this device) and BACK (main menu).
//
// The found list is rebuilt once a second; the arrows step through the last
// list. JOIN takes the shown game by its session key, so a list that changed
// since it was shown never sends the player into another game.
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

class FindGameLayer : public screenkit::NamedLayer {
  public:
    // One game the last step found: its session key ("address|port") and name.
    struct FoundGame {
        std::string key;
        std::string name;
    };

    static eng::Scene* scene();
    static FindGameLayer* create();
    bool init() override;
    void onExit() override;

    const char* screenName() const override { return "local-network-browser"; }
    void keyBackClicked() override;

    void sessionStep(float dt);
    void onNextSession(eng::Ref*);
    void onPrevSession(eng::Ref*);
    void onJoin(eng::Ref*);
    void onHost(eng::Ref*);
    void onBack(eng::Ref*);
    void UpdateCurrentSessionLabel();
    void UpdateStatusLabel();

    // A session name as the menu atlas can draw it: upper case, and every
    // character the atlas lacks (outside space to "~", a multi-byte character
    // counting as one) shown as "?".
    static std::string shownName(const std::string& name);
    // The refusal sound and the "Host Failed" alert, for every screen that
    // hosts a local-network game and finds no free port.
    static void alertHostFailed();

    bool isLeaving() const { return leaving_; }
    int getCurrentIndex() const { return index_; }
    const std::vector<FoundGame>& getFoundGames() const { return found_; }
    eng::LabelAtlas* getTitleLabel() const { return title_; }
    eng::LabelAtlas* getStatusLabel() const { return status_; }
    eng::LabelAtlas* getSessionLabel() const { return session_; }

  private:
    void placeLabel(eng::LabelAtlas* label, const std::string& text, const eng::Point& at, float scale);
    void refuseHosting();

    bool leaving_ = false;
    std::vector<FoundGame> found_;
    int index_ = 0;
    eng::Point centre_;
    eng::LabelAtlas* title_ = nullptr;
    eng::LabelAtlas* status_ = nullptr;
    eng::LabelAtlas* session_ = nullptr;
};
