#pragma once
// The lobby as a scene the match leads back to. The lobbies are not built
// yet: this is an empty screen.
#include "engine/Layer.h"
#include "engine/Scene.h"

class LobbyLayer : public eng::Layer {
  public:
    // A new scene holding a fresh LobbyLayer.
    static eng::Scene* scene();
    static LobbyLayer* create();
};
