#pragma once
// One particle of a flame thrower: it flies for 0.3 s growing and flickering,
// sticks where it meets a map tile or a riot shield, and burns who comes
// within its reach. The device of the flame's shooter reports the burns of
// the other players; a stuck flame of one's own burns oneself. Pooled by the
// projectile manager; main thread only.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

class FLAME : public eng::Node {
  public:
    static constexpr float kLifetime = 0.3f;

    static FLAME* create();
    ~FLAME() override;
    bool init() override;

    // The kind, range, damage and origin are the weapon's; the flame keeps
    // its own fixed burn.
    void reset(int type, int range, int damage, cpVect firingPoint, cpVect shooterVelocity, float angle,
               int speed, cpVect origin, const std::string& shooter);
    void updateStep(float dt);
    void checkCollision(float dt);
    // 1 shows the stuck flame, anything else the flying one.
    void setFrame(int frame);
    void setActive(bool on);

    bool isActive() const { return active_; }
    bool isStuck() const { return stuck_; }
    bool getHasHit() const { return hasHit_; }
    float getAge() const { return age_; }
    cpVect getVelocity() const { return velocity_; }
    cpVect getCentre() const { return cpv(getPositionX(), getPositionY()); }
    const std::string& getShooter() const { return shooterPlayerID_; }
    eng::Sprite* getSprite() const { return sprite_.get(); }

  private:
    eng::RefPtr<eng::Sprite> sprite_;
    std::string shooterPlayerID_;
    cpVect velocity_ = cpvzero;
    float age_ = 0;
    int flipSign_ = 1;
    float lifetime_ = kLifetime;
    float flipTimer_ = 0;
    bool stuck_ = false;
    bool hasHit_ = false;
    bool active_ = false;
};
