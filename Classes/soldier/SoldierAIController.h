#pragma once
// A soldier body steered by code instead of touch sticks: the drill sergeant,
// the survival ally and the body inside every humanoid drone. The steering
// code writes the same stick state the touch controls write for the local
// soldier (move flag, thrust, stick offset, fire angle) and calls fire,
// meleeAttack, throwDual and addWeapon; once a frame updateStep moves the body
// by the local soldier's rules with the code-driven differences, keeps its own
// power and health and steps the weapons.
//
// A co-op copy of a drone does not simulate: setLocallySimulated(false) keeps
// the body still but for remoteUpdateStep, which eases it towards the state
// the leader sends.
#include <chipmunk/chipmunk.h>

#include <string>

#include "soldier/SoldierController.h"

class SoldierAIController : public SoldierController {
  public:
    static constexpr float kMaxPower = 100;
    static constexpr float kMeleeTime = 0.35f;
    // Below this height a point of health goes each frame.
    static constexpr double kFloorY = -1000;
    static constexpr cpVect kDeadParking{10000, -10000};

    // Null when the set-up fails.
    static SoldierAIController* create();
    ~SoldierAIController() override;
    bool init() override;

    void initBody() override;
    void initShape() override;
    void updateStep(float dt) override;
    void setThrust(bool on) override { core_.thrust = on; }
    float getThrustFactor() override { return core_.thrustFactor; }
    void setFireAngle(float degrees) override { fireAngle_ = degrees; }
    // The view's aims (swings and offsets in), the plain fire angle without a view.
    float getFireAngle() override;
    float getDualFireAngle() override;
    void fire(float dt) override;
    void throwDual() override;
    void weaponDidFire(Item* item) override;

    void addPrimaryWeapon(Weapon* weapon) override;
    void addSecondaryWeapon(Weapon* weapon) override;
    void addDualWeapon(Weapon* weapon) override;
    // A grenade; refused at the capacity.
    void addSideWeapon(Weapon* weapon) override;
    // The primary and dual weapons go into the world as loose items.
    void removePrimaryWeapon() override;
    void removeDualWeapon() override;
    // The secondary and side weapons are let go without entering the world.
    void removeSecondaryWeapon() override;
    void removeSideWeapon() override;
    // Detaches the primary weapon without dropping it (a co-op copy's).
    void removeRemotePrimaryWeapon();

    // The pick-up rules: the free hand, the off hand for a pair, else it
    // replaces the primary weapon.
    void addWeapon(Weapon* weapon);
    void activatePlayer();
    // The tilt flip while flying.
    void setAccelerometerY(float y);
    void meleeAttack();
    void checkMeleeCollision();
    // An empty victim ends the blow without a report.
    void endMeleeAttack(const std::string& victimPeerId);

    // A co-op copy's step: eased towards the received state, weapons replay.
    void remoteUpdateStep(float dt, cpVect position, cpVect velocity, float rotation);
    // Own velocity rules (true) or a body that keeps still but for the easing.
    void setLocallySimulated(bool local);
    bool isLocallySimulated() const { return locallySimulated_; }

    float getPower() const { return core_.power; }
    void setPower(float power) { core_.power = power; }
    bool hasPower() const { return core_.hasPower(); }
    bool isCharging() const { return core_.charging; }
    float getMassFactor() const { return massFactor_; }
    // The factor of the jet and walking impulses (the body's mass is set apart).
    void setMassFactor(float factor) { massFactor_ = factor; }
    int getGrenadeCount() const { return grenadeCount_; }
    int getGrenadeCapacity() const { return grenadeCapacity_; }
    bool isMeleeActive() const { return meleeActive_; }
    cpVect getMeleeEnd() const { return meleeEnd_; }
    float getPowerIdleTime() const { return core_.powerIdleTime; }
    // Shapes' collision type, group and layers; it picks the bullet class.
    void setCollision(int type);
    int getCollision() const;
    // Set by a humanoid drone while it runs as a co-op copy: no rockets.
    void setRemoteCopy(bool on) { remoteCopy_ = on; }
    bool isRemoteCopy() const { return remoteCopy_; }
    void setGravity(cpVect gravity) { core_.gravity = gravity; }

    float walkForce = 190;
    float jetForce = 325;

  protected:
    SoldierAIController()
        : SoldierController(SoldierCore::kCodeDrivenRules, SoldierArsenal::kCodeDrivenRules) {}

  private:
    static void updateAIBodyVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
    // Into the slot, what it held let go of; false for null or the weapon already there.
    bool receive(SoldierArsenal::Slot slot, Weapon* weapon);
    // Out of the slot and the view; into the world when `intoWorld`.
    void dropWeapon(eng::RefPtr<Weapon>& slot, float spread, float spin, bool clearDelegate, bool intoWorld,
                    const std::string& hostId);
    // Out of the slot and the view, released, nowhere placed.
    void detachWeapon(eng::RefPtr<Weapon>& slot);
    void playAtBody(int effect, float gain, float pitch);
    void playMovementSounds(const SoldierCore::Events& events);

    float healthRegenTimer_ = 0;
    float massFactor_ = 0.1f;
    int grenadeCount_ = 0;
    int grenadeCapacity_ = 4;
    bool remoteCopy_ = false;
    bool locallySimulated_ = true;
};
