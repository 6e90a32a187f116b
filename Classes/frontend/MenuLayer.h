#pragma once
// The main menu as a scene the match leads back to. The menus are not built
// yet: the screen says so in one line and keeps the web session and the
// configuration fresh while it is shown; the back key (Escape) closes the
// application, as the main menu's will.
#include "engine/Layer.h"
#include "engine/Scene.h"

class MenuLayer : public eng::Layer {
  public:
    // A new scene holding a fresh MenuLayer.
    static eng::Scene* scene();
    static MenuLayer* create();

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void keyBackClicked() override;

    static constexpr const char* kLine = "MAIN MENU: NOT BUILT YET (ESC: QUIT)";

  private:
    void webStep(float dt);
};
