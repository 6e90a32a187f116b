#pragma once
// The soldier of the player holding the device: the per-frame step that turns
// the two sticks into jet-pack flight, walking, jumping and ducking, leans the
// body, drains and refills the jet pack, regains health, costs health outside
// the world bounds and kills the soldier when health runs out; also the camera
// hints (look-ahead and zoom), the tilt flip and the weapon slots of the hands.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Array.h"
#include "engine/Ref.h"
#include "soldier/SoldierController.h"

class SoldierHostController : public SoldierController {
  public:
    // World bounds; outside them a point of health goes each frame.
    static constexpr double kMinX = -2000, kMaxX = 6000, kMinY = -1000, kMaxY = 5000;

    static SoldierHostController* create();
    ~SoldierHostController() override;
    bool init() override;

    // The body's velocity function: the shared updateBodyVelocity with the
    // soldier's gravity, damping and limits, then ground friction while standing.
    static void updateHostBodyVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);

    void initBody() override;
    void initShape() override;

    using SoldierController::updateStep;
    // direction: the movement knob's offset in points; offset: that over the
    // knob radius; xOffset: its x part.
    virtual void updateStep(float dt, cpVect direction, cpVect offset, float xOffset);

    virtual float getPower() { return core_.power; }
    virtual void setPower(float power) { core_.power = power; }
    virtual void setDPower(float power) { displayedPower_ = power; }
    virtual float getDPower() { return displayedPower_; }
    virtual int getDHP() { return displayedHP_; }
    virtual void setMaxHP(int hp) { maxHP_ = hp; }
    int getMaxHP() const { return maxHP_; }
    virtual void setDHP(int hp) { displayedHP_ = hp; }
    virtual bool hasPower() { return getPower() > 0; }
    virtual float getMassFactor() { return massFactor_; }

    virtual void addWeapon(Weapon* weapon);
    virtual int getViewOffset();
    virtual void setViewOffset(int offset) { viewOffset_ = offset; }
    virtual float getViewScale();
    // The eased zoom the view scale starts from (the camera eases on from it).
    void setViewScale(float scale) { viewZoom_ = scale; }
    virtual void setAccelerometerY(float x);
    virtual void killPlayer();
    virtual void activatePlayer();
    virtual void endMeleeAttack(const std::string& victimPeerId, cpVect offset);
    virtual void checkMeleeCollision();
    // A lunge along the aim; the blow reaches remote soldiers and drones.
    virtual void meleeAttack();
    void fire(float dt) override;
    virtual void addPrimaryWeaponRemoveDual(Weapon* weapon);
    void switchPrimaryToDual() override;
    void switchSecondaryToDual() override;
    void addSideWeapon(Weapon* grenade) override;
    // A kind already carried counts one more; a new kind joins the list.
    virtual void addGrenade(Weapon* grenade);
    virtual void applySideWeapon(Weapon* grenade);
    virtual void grenadeChanged();
    virtual void switchGrenades();
    void throwDual() override;
    virtual int getGrenadeCount() const;
    eng::Array* getGrenades() const { return grenades_.get(); }
    // Type, group and layers of both shapes.
    virtual void setCollision(int type);
    virtual void addModifier(Item* item);
    virtual void removeModifier(Item* item);
    virtual void updateModifiers(float dt);
    virtual void removeAllModifiers();
    virtual float getWeaponWeightFactor();
    virtual bool isSameTeam(int team) { return team != 0 && team == getTeamId(); }
    virtual bool wasLastKillValid();
    virtual void destroyPrimaryWeapon();

    void setThrust(bool on) override { core_.thrust = on; }
    float getThrustFactor() override { return core_.thrustFactor; }
    void setFireAngle(float degrees) override { fireAngle_ = degrees; }
    float getFireAngle() override;
    float getDualFireAngle() override;
    void addPrimaryWeapon(Weapon* weapon) override;
    void addSecondaryWeapon(Weapon* weapon) override;
    void addDualWeapon(Weapon* weapon) override;
    void removePrimaryWeapon() override;
    void removeSecondaryWeapon() override;
    void removeDualWeapon() override;
    void removeSideWeapon() override;
    void weaponDidFire(Item* item) override;

    // Tuning fields the upgrades set.
    float walkForce = 190;
    float jetForce = 325;
    float healthRegenRate = 1.0f;
    float powerRegenFactor = 1.0f;
    float powerDrainFactor = 1.0f;
    float accuracyModifier = 1.0f;
    float meleeDamageFactor = 1.0f;
    int grenadeCapacity = 4;
    // Item kinds of the spawn loadout (-1: none of that slot).
    int backupStarterWeapon = 3;
    int primaryStarterWeapon = -1;
    int backupNadeWeapon = -1;
    // Handed to each weapon the soldier takes, by weapon class.
    float handgunClipBonus = 0;
    float rifleClipBonus = 0;
    float handgunReloadBonus = 0;
    float rifleReloadBonus = 0;
    float handgunZoomBonus = 0;
    // Melee: the gauge's cap and what a blow costs.
    static constexpr double kMeleeFull = 125;
    static constexpr double kMeleeCost = 35;
    // No death notification any more (the match is over).
    bool matchOver = false;

    float getPowerIdleTime() const { return core_.powerIdleTime; }
    // Seconds since the last spawn (gas spares a fresh soldier).
    float getSpawnTime() const { return spawnTime_; }
    void setSpawnTime(float t) { spawnTime_ = t; }
    float getAirTime() const { return core_.airTime; }
    float getMeleeGauge() const { return meleeGauge_; }
    bool isMeleeActive() const { return meleeActive_; }
    // Read and reset by the landing handler.
    float getLandingSoundTimer() const { return landingSoundTimer_; }
    void setLandingSoundTimer(float t) { landingSoundTimer_ = t; }
    eng::Array* getModifiers() const { return modifiers_.get(); }

  protected:
    SoldierHostController() = default;

  private:
    // Takes a held weapon out of the view and the slot, into the world when
    // `intoWorld` (spread: velocity jitter, aspin: spin jitter).
    void dropWeapon(eng::RefPtr<Weapon>& slot, float spread, float aspin, bool intoWorld);
    void attachToView(Weapon* weapon, int holder, int z = 0);
    // Into the slot, what it held dropped into the world, taken out of the world; false for null.
    bool receive(SoldierArsenal::Slot slot, Weapon* weapon);
    // The single pick-up fills the hand with the off hand emptied.
    void takeIntoHand(Weapon* weapon) override;
    void weaponsSwitched() override;
    // The store upgrades' changes to a weapon taken up.
    void applyUpgrades(Weapon* weapon) const;
    // At the soldier, moving as he does plus a random spread and spin.
    void placeDropped(Weapon* weapon, float spread, float aspin);
    // The upgrades' and the held weapons' factors of the movement.
    SoldierCore::Tuning tuning();
    void playMovementSounds(const SoldierCore::Events& events);

    float spawnTime_ = 0;
    float healthRegenTimer_ = 0;
    int displayedHP_ = 100;
    float displayedPower_ = 100;
    int maxHP_ = 100;
    int viewOffset_ = 0;
    float viewZoom_ = 0;
    float landingSoundTimer_ = 0;
    float massFactor_ = 0.1f;
    double meleeGauge_ = 0;
    eng::RefPtr<eng::Array> modifiers_;
    // One entry per grenade kind carried; the first is the one in hand.
    eng::RefPtr<eng::Array> grenades_;
};
