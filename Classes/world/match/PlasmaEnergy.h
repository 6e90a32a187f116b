#pragma once
// The short glow that follows a soldier whose explosive-pulse power-up fires:
// 3 s, or until that soldier is gone or dead. It does no damage. Owned and
// stepped by the effects manager.
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

class PlasmaEnergy : public eng::Node {
  public:
    static PlasmaEnergy* create();
    ~PlasmaEnergy() override;
    bool init() override;

    void reset(const std::string& owner);
    void updateStep(float dt);

    bool isActive() const { return active_; }
    const std::string& getOwner() const { return owner_; }

  private:
    eng::RefPtr<eng::Sprite> sprite_;
    bool active_ = false;
    float age_ = 10;
    float frameTimer_ = 0;
    float spinTimer_ = 0;
    float soundTimer_ = 0;
    eng::Rect frameRects_[2];
    int frameIndex_ = 0;
    std::string owner_;
};
