#pragma once
// Base of every soldier body in a match: one rigid body with a box shape for
// torso and legs and a circle for the head, the peer id of its player, the
// weapon slots (a SoldierArsenal) with the slot operations, health, the dead, ducked and alive flags, the
// stick state that drives it and the melee bookkeeping. Its drawing is a separate SoldierView that it points
// to and feeds. The base gives the default of every operation; the local, remote and code-driven soldiers
// override what differs.
//
// The body and both shapes carry the soldier as user data (an eng::Node*),
// which the velocity function, the collision handlers and the sprite sync read.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Ref.h"
#include "soldier/SoldierArsenal.h"
#include "soldier/SoldierCore.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFireDelegate.h"
#include "world/CollisionObject.h"

class Item;
class SoldierView;

class SoldierController : public CollisionObject, public WeaponFireDelegate, public SoldierArsenal::Hands {
  public:
    ~SoldierController() override;
    bool init() override;

    virtual void initBody() {}
    virtual void initShape() {}
    virtual void setSoldierView(SoldierView* view) { soldierView_ = view; }
    virtual SoldierView* getSoldierView() { return soldierView_; }
    virtual void updateStep(float) {}
    virtual void setThrust(bool on) { core_.thrust = on; }
    virtual void setThrustFactor(float factor) { core_.thrustFactor = factor; }
    virtual float getThrustFactor() { return core_.thrustFactor; }
    virtual bool getThrust() { return core_.thrust; }
    virtual bool getMove() { return core_.move; }
    // The stage sets it each frame from the movement stick.
    void setMove(bool held) { core_.move = held; }
    virtual Weapon* getPrimaryWeapon() { return primaryWeapon_.get(); }
    virtual Weapon* getSecondaryWeapon() { return secondaryWeapon_.get(); }
    virtual Weapon* getDualWeapon() { return dualWeapon_.get(); }
    virtual Weapon* getSideWeapon() { return sideWeapon_.get(); }
    virtual void removeSecondaryWeapon() {}
    void removePrimaryWeapon() override {}
    void removeDualWeapon() override {}
    virtual void removeSideWeapon() {}
    void addPrimaryWeapon(Weapon*) override {}
    void addSecondaryWeapon(Weapon*) override {}
    void addDualWeapon(Weapon*) override {}
    virtual void addSideWeapon(Weapon*) {}
    // Only with both a primary and a secondary weapon: they change places,
    // the new primary in the front-arm holder and the other on the torso, and
    // the off-hand weapon is dropped.
    void switchWeapons() override;
    void switchPrimaryToDual() override {}
    void switchSecondaryToDual() override {}
    // Velocity and force to zero.
    virtual void reset();
    virtual void addBodyShape();
    virtual void removeBodyShape();
    virtual void setJoyOffset(cpVect offset);
    virtual cpVect getJoyPadOffset() { return cpv(core_.joyOffsetX, core_.joyOffsetY); }
    virtual void setFireAngle(float degrees) { fireAngle_ = degrees; }
    virtual float getFireAngle() { return fireAngle_; }
    virtual void fire(float dt);
    virtual cpVect getFiringPoint();
    virtual cpVect getShellPoint();
    virtual void setPeerID(const std::string& id);
    virtual void setPeerName(const std::string& name);
    virtual bool isRight();
    void addDamage(float damage, const std::string& shooterPeerId, int ammoType, bool playHitSound) override;
    // Health in whole points (truncated towards zero).
    virtual int getHP() { return static_cast<int>(hp_); }
    virtual void setHP(int hp) { hp_ = static_cast<float>(hp); }
    bool isDead() override { return dead_; }
    virtual void setIsDead(bool dead) { dead_ = dead; }
    bool isDucked() override { return core_.ducked; }
    virtual void setDucked(bool ducked) { core_.ducked = ducked; }
    virtual void throwDual() {}
    virtual void setHitSound(short effect) { hitSound_ = effect; }
    virtual bool getAlive() { return alive_; }
    virtual void setAlive(bool alive) { alive_ = alive; }
    virtual float getDualFireAngle() { return fireAngle_; }
    virtual void setMaxPower(int power) { core_.maxPower = power; }
    virtual int getMaxPower() { return core_.maxPower; }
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
    bool getJumpUsed() const { return core_.jumpUsed; }
    void setJumpUsed(bool used) { core_.jumpUsed = used; }
    bool getCannotDie() const { return cannotDie_; }
    void setCannotDie(bool on) { cannotDie_ = on; }
    bool isInSpace() const { return inSpace_; }
    cpBody* getBody() const { return body_; }
    cpShape* getBoxShape() const { return boxShape_; }
    cpShape* getHeadShape() const override { return headShape_; }
    // The movement state and rules; also the body's gravity, damping and
    // limits for the velocity function (Chipmunk 7 bodies keep no speed limits).
    const SoldierCore& getCore() const { return core_; }
    SoldierCore& getCore() { return core_; }
    // The weapon slots and their rules.
    const SoldierArsenal& getArsenal() const { return arsenal_; }
    SoldierArsenal& getArsenal() { return arsenal_; }
    cpVect getGravity() const { return core_.gravity; }
    float getDamping() const { return core_.damping; }
    short getHitSound() const { return hitSound_; }

  protected:
    explicit SoldierController(const SoldierCore::Rules& rules = SoldierCore::kLocalRules,
                               const SoldierArsenal::Rules& arms = SoldierArsenal::kLocalRules)
        : core_(rules), arsenal_(arms) {
        soldier_ = true;
    }
    // The hit sound, when one is played (the sound front end, if there is one).
    virtual void playHitSound(float gain, float pitch);
    // Autoreleases a new soldier once its init succeeds; deletes it and gives nullptr otherwise.
    template <class T>
    static T* initialised(T* soldier) {
        if (soldier->init()) {
            soldier->autorelease();
            return soldier;
        }
        delete soldier;
        return nullptr;
    }
    // The torso box (peaked at the shoulders when asked) and the head circle on
    // body_, both carrying the soldier and the given collision type.
    void buildBodyShapes(bool peaked, cpFloat headRadius, int collisionType);
    // Aims the held guns, advances them (replaying received shots when remote)
    // and tells the drawing whether a second gun is held.
    void stepHeldWeapons(float dt, bool remote);
    // Kicks back the arm holding the gun that fired and gives that arm's firing angle.
    float showRecoil(Weapon* weapon);
    // Adds a weapon to one of the drawing's holders (SoldierView::Holder); nothing without a drawing.
    void holdWeapon(Weapon* weapon, int holder, int z);
    // The off hand's holder: the shield holder for a shield, else the back arm.
    static int dualHolderFor(const Weapon* weapon);
    // What a kind adds to a switch, after the off hand's weapon is dropped.
    virtual void weaponsSwitched() {}
    // Posts "GrenadeLaunched" [x, y, angle, vx, vy, peer id, kind]: thrown
    // from the off hand's arm along the aim with the body's velocity.
    void postGrenadeLaunched(int ammoType);
    // A blow begins: the body pushed along the aim by `impulse`, the arm
    // swung, the reach starting at the body.
    void startMeleeLunge(cpFloat impulse);
    // The blow's reach this frame, along the gun from the body (meleeEnd_ is
    // its end): the soldier or drone it meets first, never this one; null when none.
    CollisionObject* meleeVictim();

    SoldierView* soldierView_ = nullptr;  // not owned
    std::string peerID_ = "0";
    SoldierCore core_;
    float hp_ = 100;
    float fireAngle_ = 0;
    cpBody* body_ = nullptr;
    cpShape* boxShape_ = nullptr;
    cpShape* headShape_ = nullptr;
    SoldierArsenal arsenal_;
    // The arsenal's slots by name.
    eng::RefPtr<Weapon>& primaryWeapon_ = arsenal_.slot(SoldierArsenal::Slot::Primary);
    eng::RefPtr<Weapon>& secondaryWeapon_ = arsenal_.slot(SoldierArsenal::Slot::Secondary);
    eng::RefPtr<Weapon>& dualWeapon_ = arsenal_.slot(SoldierArsenal::Slot::Dual);
    // The host's grenade in hand: one of the carried grenades, held here too.
    eng::RefPtr<Weapon>& sideWeapon_ = arsenal_.slot(SoldierArsenal::Slot::Side);
    bool inSpace_ = false;
    bool dead_ = false;
    bool cannotDie_ = false;
    short hitSound_ = 6;
    bool meleeActive_ = false;
    cpVect meleeEnd_ = cpvzero;
    float meleeTime_ = 0;
    bool alive_ = true;

  private:
    // Straight into and out of the space (never while it is locked).
    void putIntoSpace(cpSpace* target);
    void takeOutOfSpace();
};
