#pragma once
// Flies the match's bullets, flames and launched items. This base keeps the
// world step's calls; the pools and the fire observers come with the bullets.
class ProjectileManager {
  public:
    ProjectileManager() = default;
    virtual ~ProjectileManager() = default;
    ProjectileManager(const ProjectileManager&) = delete;
    ProjectileManager& operator=(const ProjectileManager&) = delete;

    // Builds the bullet pool in the world layer.
    virtual void addBodyShapeSprite() {}
    virtual void updateStep(float) {}
};
