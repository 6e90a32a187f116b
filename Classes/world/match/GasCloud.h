#pragma once
// The cloud of a gas grenade: it spreads for 0.15 s, hurts the local soldier
// near its centre until 15 s (or until a flame touches it), fades for 2 s
// and then ends. Owned and stepped by the effects manager; it does damage
// only while it is drawn near the view.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

class GasCloud : public eng::Node {
  public:
    static GasCloud* create();
    ~GasCloud() override;
    bool init() override;

    void reset(cpVect position, const std::string& owner, int type);
    void updateStep(float dt);
    void applyDamage(float dt);
    // Starts the fade at once (a flame touched it, or a peer removed it).
    void terminateGas();

    bool isActive() const { return active_; }
    float getAge() const { return age_; }
    cpVect getCentre() const { return cpv(getPositionX(), getPositionY()); }
    const std::string& getOwner() const { return owner_; }
    eng::Sprite* getSmokeSprite() const { return smokeSprite_.get(); }

  private:
    eng::RefPtr<eng::Sprite> flashSprite_;
    eng::RefPtr<eng::Sprite> smokeSprite_;
    std::string owner_;
    float age_ = 0;
    float fadeTime_ = 0;
    bool active_ = false;
    int type_ = 0;
    float soundTimer_ = 0;
};
