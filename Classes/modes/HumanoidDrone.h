#pragma once
// The robot soldier drone: a code-driven soldier body in the robot skin,
// steered the way a player's sticks would steer it (jet pack, stick offset,
// aim, trigger) by the drones' search and attack state machine. Everything
// physical (body, shapes, jet pack, health, weapons, drawing) is the
// soldier's; the drone adds the steering and the co-op copy. Its view, not
// the drone node, is what goes into the world layer.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Ref.h"
#include "modes/Enemy.h"

class SoldierAIController;
class SoldierView;

class HumanoidDrone : public Enemy {
  public:
    static constexpr int kHP = 100;
    static constexpr int kSkin = 11;
    static constexpr float kBodyMass = 0.5f;
    static constexpr float kBodyMoment = 3000;
    static constexpr float kMassFactor = 1.0f;
    static constexpr int kAimDivisor = 25;
    static constexpr float kHoverLift = 0.2f;
    static constexpr float kGroundStick = 0.76f;
    static constexpr float kAirStick = 0.5f;

    // Null when the set-up fails.
    static HumanoidDrone* create();
    ~HumanoidDrone() override;
    bool init() override;

    void resetBody() override;
    void updateStep(float dt) override;
    void updateRemoteStep(float dt) override;
    void addBodyShape() override;
    void removeBodyShape() override;
    void addDamage(int damage, const std::string& peerId, int ammoType) override;
    int getHP() override;
    void setHP(int hp) override;
    float getBodyRotation() override;
    float getFireAngle() override;
    Weapon* getWeapon() override;
    void setCollisionType(int type) override;
    void setBodyGravity(cpVect gravity) override;
    void setPeerID(const std::string& id) override;
    std::string getPeerID() override;
    cpVect getSearchPoint() override;
    void setRemoteFireAngle(float degrees) override;
    void setRemoteFire(bool on) override { fireRequest_ = on; }
    void setRemoteThrust(float factor) override;
    void setRemoteMovement(cpVect offset) override;
    cpVect getBodyPosition() override;
    cpVect getBodyVelocity() override;
    // The soldier records who hit it last.
    std::string getDamagePeerId() override;
    int getDamageAmmoType() override;

    void hover();
    void updateMoveTo(cpVect point);
    void updateAim(cpVect toTarget);

    SoldierAIController* getSoldier() const { return soldier_.get(); }
    SoldierView* getView() const { return view_.get(); }
    float getStuckTimer() const { return stuckTimer_; }
    float getBurstTimer() const { return burstTimer_; }

  private:
    eng::RefPtr<SoldierView> view_;
    eng::RefPtr<SoldierAIController> soldier_;
    float burstWait_ = 3;
    float burstTimer_ = 0;
    float burstFire_ = 3;
    cpVect lastPosition_ = cpvzero;
    float stuckTimer_ = 0;
};
