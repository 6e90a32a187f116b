#pragma once
// The title screen as far as launch needs it: it applies the stored control
// layout and makes the sound front end from the stored "Sound" and "Music"
// settings, and shows the title art with the game's name. The rest of the
// title screen is not built yet: a touch leads nowhere.
#include "engine/Layer.h"
#include "engine/Scene.h"

class SplashLayer : public eng::Layer {
  public:
    static eng::Scene* scene();
    static SplashLayer* create();
    bool init() override;
};
