#pragma once
// Base of every soldier body in a match: one rigid body with a box shape for
// torso and legs and a circle for the head, the peer id of its player, four
// weapon slots, health, the dead, ducked and alive flags, the stick state
// that drives it and the melee bookkeeping. Its drawing is a separate
// SoldierView that it points to and feeds. The base gives the default of every
// operation; the local, remote and code-driven soldiers override what differs.
//
// The body and both shapes carry the soldier as user data (an eng::Node*),
// which the velocity function, the collision handlers and the sprite sync read.
#include <chipmunk/chipmunk.h>

#include <string>

#include "shell/StepPower.h"
#include "weapons/WeaponFireDelegate.h"
#include "world/CollisionObject.h"

class Item;
class SoldierView;
class Weapon;

class SoldierController : public CollisionObject, public WeaponFireDelegate {
  public:
    ~SoldierController() override;
    bool init() override;

    virtual void initBody() {}
    virtual void initShape() {}
    virtual void setSoldierView(SoldierView* view) { soldierView_ = view; }
    virtual SoldierView* getSoldierView() { return soldierView_; }
    virtual void updateStep(float) {}
    virtual void setThrust(bool on) { thrust_ = on; }
    virtual void setThrustFactor(float factor) { thrustFactor_ = factor; }
    virtual float getThrustFactor() { return thrustFactor_; }
    virtual bool getThrust() { return thrust_; }
    virtual bool getMove() { return move_; }
    // The stage sets it each frame from the movement stick.
    void setMove(bool held) { move_ = held; }
    virtual Weapon* getPrimaryWeapon() { return primaryWeapon_; }
    virtual Weapon* getSecondaryWeapon() { return secondaryWeapon_; }
    virtual Weapon* getDualWeapon() { return dualWeapon_; }
    virtual Weapon* getSideWeapon() { return sideWeapon_; }
    virtual void removeSecondaryWeapon() {}
    virtual void removePrimaryWeapon() {}
    virtual void removeDualWeapon() {}
    virtual void removeSideWeapon() {}
    virtual void addPrimaryWeapon(Weapon*) {}
    virtual void addSecondaryWeapon(Weapon*) {}
    virtual void addDualWeapon(Weapon*) {}
    virtual void addSideWeapon(Weapon*) {}
    // Velocity and force to zero.
    virtual void reset();
    virtual void addBodyShape();
    virtual void removeBodyShape();
    virtual void setJoyOffset(cpVect offset);
    virtual cpVect getJoyPadOffset() { return cpv(joyOffsetX_, joyOffsetY_); }
    virtual void setFireAngle(float degrees) { fireAngle_ = degrees; }
    virtual float getFireAngle() { return fireAngle_; }
    virtual void fire(float dt);
    virtual cpVect getFiringPoint();
    virtual cpVect getShellPoint();
    virtual void setPeerID(const std::string& id);
    virtual void setPeerName(const std::string& name);
    virtual bool isRight();
    virtual void addDamage(float damage, const std::string& shooterPeerId, int ammoType, bool playHitSound);
    // Health in whole points (truncated towards zero).
    virtual int getHP() { return static_cast<int>(hp_); }
    virtual void setHP(int hp) { hp_ = static_cast<float>(hp); }
    virtual bool isDead() { return dead_; }
    virtual void setIsDead(bool dead) { dead_ = dead; }
    virtual bool isDucked() { return ducked_; }
    virtual void setDucked(bool ducked) { ducked_ = ducked; }
    virtual void throwDual() {}
    virtual void setHitSound(short effect) { hitSound_ = effect; }
    virtual bool getAlive() { return alive_; }
    virtual void setAlive(bool alive) { alive_ = alive; }
    virtual float getDualFireAngle() { return fireAngle_; }
    virtual void setMaxPower(int power) { maxPower_ = power; }
    virtual int getMaxPower() { return maxPower_; }
    virtual void removeAllWeapons();
    virtual void removeAllDependencies();
    // Detaches the soldier from its body and shapes: no velocity function,
    // handler or sprite sync reaches it any more.
    virtual void unSyncBody();
    void weaponDidFire(Item*) override {}

    cpVect getBodyPosition() override;
    cpVect getBodyVelocity() override;
    std::string getPeerID() override { return peerID_; }

    // Read and cleared by the tile contact handlers.
    bool getJumpUsed() const { return jumpUsed_; }
    void setJumpUsed(bool used) { jumpUsed_ = used; }
    bool getCannotDie() const { return cannotDie_; }
    void setCannotDie(bool on) { cannotDie_ = on; }
    bool isInSpace() const { return inSpace_; }
    cpBody* getBody() const { return body_; }
    cpShape* getBoxShape() const { return boxShape_; }
    cpShape* getHeadShape() const { return headShape_; }
    cpVect getGravity() const { return gravity_; }
    float getDamping() const { return damping_; }
    // getDamping() over one step of dt seconds.
    cpFloat dampingOver(cpFloat dt) { return dampingPower_.over(damping_, dt); }
    // Chipmunk 7 bodies keep no speed limits; the velocity functions apply these.
    cpFloat getVelocityLimit() const { return velocityLimit_; }
    cpFloat getAngularVelocityLimit() const { return angularVelocityLimit_; }
    short getHitSound() const { return hitSound_; }

  protected:
    SoldierController() { soldier_ = true; }
    // The hit sound, when one is played (the sound front end, if there is one).
    virtual void playHitSound(float gain, float pitch);

    SoldierView* soldierView_ = nullptr;  // not owned
    std::string peerID_ = "0";
    bool thrust_ = false;
    float hp_ = 100;
    float jetSoundTimer_ = 0;
    float thrustFactor_ = 0;
    float fireAngle_ = 0;
    float joyOffsetX_ = 0, joyOffsetY_ = 0;
    bool move_ = false;
    bool jumpUsed_ = false;
    float damping_ = 0.5f;
    StepPower dampingPower_;
    cpVect gravity_ = cpvzero;
    cpBody* body_ = nullptr;
    cpShape* boxShape_ = nullptr;
    cpShape* headShape_ = nullptr;
    Weapon* primaryWeapon_ = nullptr;
    Weapon* secondaryWeapon_ = nullptr;
    Weapon* dualWeapon_ = nullptr;
    Weapon* sideWeapon_ = nullptr;
    bool inSpace_ = false;
    bool dead_ = false;
    bool ducked_ = false;
    bool cannotDie_ = false;
    float duckTimer_ = 0;
    short hitSound_ = 6;
    bool meleeActive_ = false;
    cpVect meleeEnd_ = cpvzero;
    float meleeTime_ = 0;
    bool alive_ = true;
    int maxPower_ = 100;
    cpFloat velocityLimit_ = INFINITY;
    cpFloat angularVelocityLimit_ = INFINITY;

  private:
    // Straight into and out of the space (never while it is locked).
    void putIntoSpace(cpSpace* target);
    void takeOutOfSpace();
};
