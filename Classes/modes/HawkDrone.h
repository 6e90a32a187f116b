/*
 * Joins the shared drone interface with the gun's fire callback, and holds the body, sprites and
 * timers that the steps work on. Callers create it, put its body into the space, then run either
 * the local or the remote step each frame. Remote setters only store values, which a later step
 * picks up.
 */
#pragma once
// The flying gun drone: a jet-propelled circle body that flies to a wander
// point or towards its target, swivels an uzi under itself and fires it in
// random bursts through its own fire delegate.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "modes/Enemy.h"
#include "weapons/WeaponFireDelegate.h"

class Weapon;

class HawkDrone : public Enemy, public WeaponFireDelegate {
  public:
    static constexpr int kHP = 50;
    static constexpr float kMass = 0.5f;
    static constexpr float kGunInterval = 0.25f;
    static constexpr int kAimDivisor = 20;

    // Null when the set-up fails.
    static HawkDrone* create();
    // Defined where Weapon is complete, since this header only declares the type that gun_
    // releases.
    ~HawkDrone() override;
    bool init() override;

    cpFloat getBodyAngularVelocityLimit() const override { return 10; }

    void resetBody() override;
    void updateStep(float dt) override;
    void updateRemoteStep(float dt) override;
    void addBodyShape() override;
    void removeBodyShape() override;
    void addDamage(int damage, const std::string& peerId, int ammoType) override;
    int getHP() override { return hp_; }
    // Stores the value unchecked; reaching 0 triggers nothing here.
    void setHP(int hp) override { hp_ = hp; }
    float getBodyRotation() override;
    // The limited angle from the last rotateWeapon, which can differ from the requested aimAngle_.
    float getFireAngle() override { return fireAngle_; }
    Weapon* getWeapon() override;
    void setCollisionType(int type) override;
    void setPeerID(const std::string& id) override;
    cpVect getSearchPoint() override;
    void setRemoteFireAngle(float degrees) override { aimAngle_ = degrees; }
    // Held until updateStep reads and clears it.
    void setRemoteFire(bool on) override { fireRequest_ = on; }
    cpVect getBodyPosition() override;
    cpVect getBodyVelocity() override;
    std::string getPeerID() override { return peerId_; }
    void weaponDidFire(Item* item) override;

    void hover();
    void updateMoveTo(cpVect point);
    void updateThrust(float dt);
    void rotateWeapon();
    void updateAim(cpVect toTarget);
    void updateSprite(float dt);
    void updateBody(cpVect position, float angle);
    cpVect getThrustPoint() const;
    // Parked: no smoke trail until the next spawn restarts it.
    void stopSmoke() {
        if (smoke_) smoke_->stopSystem();
    }

    cpBody* getBody() const { return body_; }
    cpShape* getShape() const { return shape_; }
    float getThrustLevel() const { return thrustLevel_; }
    float getStuckTimer() const { return stuckTimer_; }
    float getBurstTimer() const { return burstTimer_; }
    eng::Node* getWeaponMount() const { return mount_.get(); }
    eng::Sprite* getFlame() const { return flame_.get(); }

  private:
    void initBody();
    void initShape();

    int hp_ = kHP;
    eng::RefPtr<eng::Sprite> flame_;
    eng::RefPtr<eng::Sprite> sprite_;
    eng::RefPtr<eng::Node> mount_;
    // Also a child of the world layer, so it does not follow this node's visibility or removal.
    eng::RefPtr<eng::ParticleSystem> smoke_;
    float smokeLevel_ = 0;
    bool flicker_ = false;
    // Owned raw pointers, null until init gets that far and freed in the destructor.
    cpBody* body_ = nullptr;
    cpShape* shape_ = nullptr;
    // True only while body and shape are in a space, which keeps adding and removing paired.
    bool inSpace_ = false;
    float mass_ = kMass;
    float smoothedThrust_ = 0;
    float fireAngle_ = 0;
    float thrustLevel_ = 0;
    // In the sprite's own coordinates; getThrustPoint converts it.
    cpVect thrustPoint_ = cpv(40, 6);
    eng::RefPtr<Weapon> gun_;
    float burstWait_ = 3;
    float burstTimer_ = 0;
    float burstFire_ = 3;
    std::string peerId_;
    // Compared by stuckStep to tell whether the drone has moved on; the timer below then feeds
    // renewSearchPoint.
    cpVect lastPosition_ = cpvzero;
    float stuckTimer_ = 0;
};
