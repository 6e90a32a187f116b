#pragma once
// The multiplayer game-type menu as a scene the match leads back to. The menus
// are not built yet: this is an empty screen.
#include "engine/Layer.h"
#include "engine/Scene.h"

class GameTypeLayer : public eng::Layer {
  public:
    // A new scene holding a fresh GameTypeLayer.
    static eng::Scene* scene();
    static GameTypeLayer* create();
};
