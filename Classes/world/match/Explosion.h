#pragma once
// The blast of grenades, rockets, mortar shells, saws and mines: a flash, a
// smoke puff and shrapnel, with the damage, knock-back and screen shake it
// deals to the local soldier. The effects manager keeps a pool of five and
// sets the node's scale (the blast's scale) before each reset.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

class Explosion : public eng::Node {
  public:
    static Explosion* create();
    ~Explosion() override;
    bool init() override;

    void reset(cpVect position, const std::string& owner, int type);
    void updateStep(float dt);
    // Shake, damage and push on the local soldier; the argument is not used.
    void applyDamage(float);
    // The distance from the blast to `point` is below `radius`.
    bool checkCollision(cpVect point, float radius) const;

    cpVect getCentre() const;
    const std::string& getOwner() const { return owner_; }
    int getType() const { return type_; }
    float getAge() const { return age_; }
    eng::Sprite* getFlashSprite() const { return flashSprite_.get(); }
    eng::Sprite* getSmokeSprite() const { return smokeSprite_.get(); }

  private:
    eng::RefPtr<eng::Sprite> flashSprite_;
    eng::RefPtr<eng::Sprite> smokeSprite_;
    eng::RefPtr<eng::ParticleSystem> shrapnel_;
    std::string owner_;
    float age_ = 6;
    int type_ = 0;
};
