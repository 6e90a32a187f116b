#pragma once
// The lobby as a scene the match leads back to. The lobbies themselves are
// not built yet: the screen shows the results of the online match just left,
// until the player closes them, over one line saying what will be here; the
// back key (Escape) leaves for the main menu.
#include "engine/Layer.h"
#include "engine/Scene.h"

class PostGameScreen;

class LobbyLayer : public eng::Layer {
  public:
    // A new scene holding a fresh LobbyLayer.
    static eng::Scene* scene();
    static LobbyLayer* create();
    ~LobbyLayer() override;
    bool init() override;

    PostGameScreen* getPostGameScreen() const { return postGame_; }
    void onPostGameClose(eng::Ref*);
    void keyBackClicked() override;

    static constexpr const char* kLine = "LOBBY: NOT BUILT YET (ESC: MAIN MENU)";

  private:
    PostGameScreen* postGame_ = nullptr;
    bool leaving_ = false;
};
