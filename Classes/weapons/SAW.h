#pragma once
// The saw gun's blade: it flies at 300 or faster, bounces off the map, frees
// itself from a contact after 0.2 s, passes through soldiers hurting each one
// it meets (unless a wall or a shield lies between) and is armed after 5 s.
// After 0.3 s it hurts its own thrower, who is credited with it.
#include "weapons/Munition.h"

class CollisionObject;

class SAW : public Munition {
  public:
    static constexpr double kSpeedLimit = 300;
    static constexpr double kLeastSpeed = 300;

    static SAW* create();
    bool init() override;

    void initBody() override;
    void updateItemStep(float dt) override;
    bool setContact(bool contact, const std::string& peerId, int collisionType) override;
    void updateEffects(float dt) override;
    cpFloat getBodyVelocityLimit() const override { return kSpeedLimit; }
    // A map tile or a riot shield lies between the blade and the soldier.
    virtual bool checkMapCollision(CollisionObject* soldier);
    virtual void removeWeapon() {}
    virtual void delayedRemoveWeapon() {}

  private:
    float contactTime_ = 0;
    float soundTime_ = 0;
};
