#pragma once
// The drifting ball of the EMP gun (4 s) and the EMP grenade (10 s): it
// pulses, spins and, on the first soldier it touches on this device, strips
// his modifiers. Owned and stepped by the effects manager.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

class PlasmaBall : public eng::Node {
  public:
    static PlasmaBall* create();
    ~PlasmaBall() override;
    bool init() override;

    void reset(cpVect position, cpVect velocity, const std::string& owner, int type, float lifetime);
    void updateStep(float dt);
    void applyDamage(float dt);
    // The bubble's own scale x 95.
    float getRadius() const;
    // Within `radius` of the ball, while it can still strike.
    bool checkCollision(cpVect point, float radius) const;

    bool isActive() const { return active_; }
    bool getCanHit() const { return canHit_; }
    float getAge() const { return age_; }
    float getLifetime() const { return lifetime_; }
    cpVect getCentre() const { return cpv(getPositionX(), getPositionY()); }
    const std::string& getOwner() const { return owner_; }
    eng::Sprite* getBubbleSprite() const { return bubbleSprite_.get(); }

  private:
    eng::RefPtr<eng::Sprite> coreSprite_;
    eng::RefPtr<eng::Sprite> bubbleSprite_;
    std::string owner_;
    cpVect velocity_ = cpvzero;
    float age_ = 10;
    float fadeTime_ = 0;
    float frameTimer_ = 0;
    float spinTimer_ = 0;
    float baseScale_ = 0.15f;
    int type_ = 0;
    float soundTimer_ = 0;
    eng::Rect frameRects_[2];
    int frameIndex_ = 0;
    bool active_ = false;
    bool canHit_ = false;
    float lifetime_ = 4;
};
