#pragma once
// Flies the match's bullets, flames and launched items. This base keeps the
// world step's calls; the pools and the fire observers come with the bullets.
#include "engine/Ref.h"

class ProjectileManager : public eng::Ref {
  public:
    ProjectileManager() = default;

    // Builds the bullet pool in the world layer.
    virtual void addBodyShapeSprite() {}
    virtual void updateStep(float) {}
};
