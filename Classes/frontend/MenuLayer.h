#pragma once
// The main menu as a scene the match leads back to. The menus are not built
// yet: this is an empty screen that keeps the web session and the
// configuration fresh while it is shown.
#include "engine/Layer.h"
#include "engine/Scene.h"

class MenuLayer : public eng::Layer {
  public:
    // A new scene holding a fresh MenuLayer.
    static eng::Scene* scene();
    static MenuLayer* create();

    void onEnter() override;
    void onExit() override;

  private:
    void webStep(float dt);
};
