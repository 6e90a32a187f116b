#pragma once
// The multiplayer game-type menu as a scene the match leads back to. This base is the empty
// screen; its content comes with the screens themselves.
#include "engine/Layer.h"
#include "engine/Scene.h"

class GameTypeLayer : public eng::Layer {
  public:
    // A new scene holding a fresh GameTypeLayer.
    static eng::Scene* scene();
    static GameTypeLayer* create();
};
