#pragma once
// The lobby as a scene the match leads back to. The lobbies themselves are
// not built yet: the screen only shows the results of the online match just
// left, until the player closes them.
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

  private:
    PostGameScreen* postGame_ = nullptr;
};
