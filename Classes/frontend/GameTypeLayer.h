#pragma once
// The multiplayer game-type menu, as the main menu's MULTIPLAYER and the end
// of a match lead to it. Its menus are not built yet: it says so and leads
// back to the main menu.
#include "engine/Scene.h"
#include "frontend/PlaceholderLayer.h"

class GameTypeLayer : public PlaceholderLayer {
  public:
    // A new scene holding a fresh GameTypeLayer.
    static eng::Scene* scene();
    static GameTypeLayer* create();
    bool init() override;
};
