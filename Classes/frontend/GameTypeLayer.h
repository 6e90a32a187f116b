#pragma once
// The multiplayer game-type menu as a scene the match and the main menu lead
// to. The menu is not built yet: the screen says so in one line, and the back
// key (Escape) returns to the main menu, as the menu's BACK will.
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace eng {
class LabelTTF;
}

class GameTypeLayer : public eng::Layer {
  public:
    static constexpr const char* kLine = "GAME-TYPE MENU: NOT BUILT YET (ESC: BACK)";

    // A new scene holding a fresh GameTypeLayer.
    static eng::Scene* scene();
    static GameTypeLayer* create();
    bool init() override;
    void keyBackClicked() override;

    eng::LabelTTF* getLine() const { return line_; }
    bool isLeaving() const { return leaving_; }

  private:
    eng::LabelTTF* line_ = nullptr;
    bool leaving_ = false;
};
