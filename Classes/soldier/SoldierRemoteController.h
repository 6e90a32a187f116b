#pragma once
// The soldier of another player. It has no physics of its own: the network
// dispatcher hands it the state carried by each location message of that
// player, and every frame it eases its body and drawing towards that state,
// has its weapons replay the player's gunfire until their shot counts match
// the received ones, replays melee swings and shows its death.
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <string>

#include "soldier/SoldierController.h"
#include "soldier/SoldierView.h"

class SoldierRemoteController : public SoldierController {
  public:
    // Where a dead soldier's body waits, out of everyone's way.
    static constexpr cpVect kParking{10000, -10000};
    static constexpr float kMeleeTime = 0.35f;

    static SoldierRemoteController* create();
    // Lets go of the weapons it still holds.
    ~SoldierRemoteController() override;
    bool init() override;

    void initBody() override;
    void initShape() override;
    cpVect getBodyVelocity() override { return remoteVelocity_; }
    void setTeamId(int team) override;
    void updateStep(float dt) override;

    void setRemotePosition(cpVect position);
    void setRemoteRotation(float radians) { remoteRotation_ = radians; }
    void setRemoteVelocity(cpVect velocity) { remoteVelocity_ = velocity; }
    void setRemoteFiringAngle(float degrees) { remoteFiringAngle_ = degrees; }
    void setThrustFactor(float factor) override { core_.thrustFactor = factor; }
    void setIsDead(bool dead) override;
    float getFireAngle() override;
    float getDualFireAngle() override;

    void addPrimaryWeapon(Weapon* weapon) override;
    void addSecondaryWeapon(Weapon* weapon) override;
    void addDualWeapon(Weapon* weapon) override;
    void addSideWeapon(Weapon* weapon) override;
    void removePrimaryWeapon() override;
    void removeSecondaryWeapon() override;
    void removeDualWeapon() override;
    void removeSideWeapon() override;

    void meleeAttack();
    void endMeleeAttack();
    bool isMeleeActive() const { return meleeActive_; }
    void throwDual() override;
    void killPlayer() { removeAllWeapons(); }
    void weaponDidFire(Item* item) override;

    cpVect getRemotePosition() const { return remotePosition_; }
    cpVect getRemoteVelocity() const { return remoteVelocity_; }
    float getRemoteRotation() const { return remoteRotation_; }
    float getRemoteFiringAngle() const { return remoteFiringAngle_; }
    bool isSnapPending() const { return snapPending_; }
    // Shots replayed since creation, both weapons together.
    unsigned getReplayedShots() const { return replayedShots_; }

  private:
    SoldierRemoteController() = default;
    static void holdStill(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
    // Into the slot, what it held let go of; owned: the weapon takes the
    // soldier's peer id and fire delegate. False for null.
    bool receive(SoldierArsenal::Slot slot, Weapon* weapon, bool owned);
    void dropWeapon(eng::RefPtr<Weapon>& slot, bool resetShots, bool clearDelegate);
    void playAtBody(int effect, float gain, float pitch);

    float remoteRotation_ = 0;
    cpVect remoteVelocity_ = cpvzero;
    cpVect remotePosition_ = cpvzero;
    float remoteFiringAngle_ = 0;
    float meleeAngle_ = 0;
    bool snapPending_ = true;
    unsigned replayedShots_ = 0;
};
