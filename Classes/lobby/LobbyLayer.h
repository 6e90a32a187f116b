#pragma once
// The lobby as a scene the match leads back to; it shows the results of the
// last match from postGameStatus. This base is the empty screen; its content
// comes with the lobbies themselves.
#include "engine/Layer.h"
#include "engine/Scene.h"

class LobbyLayer : public eng::Layer {
  public:
    // A new scene holding a fresh LobbyLayer.
    static eng::Scene* scene();
    static LobbyLayer* create();
};
