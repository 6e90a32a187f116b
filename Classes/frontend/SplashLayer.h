#pragma once
// The title screen, for now a plain first scene with the game's name; it makes
// the sound front end from the stored "Sound" and "Music" settings. The front
// end completes it.
#include "engine/Layer.h"
#include "engine/Scene.h"

class SplashLayer : public eng::Layer {
  public:
    static eng::Scene* scene();
    static SplashLayer* create();
    bool init() override;
};
