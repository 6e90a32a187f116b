#pragma once
// Base of every concrete item class: the numbers that describe a weapon
// (ammunition and clip with their capacities, reload, fire interval, spread,
// recoil, zoom levels, dual-wield rules, damage, melee, range, bullet speed,
// weight), the running shot counts that let a remote copy replay a player's
// shots, the age a loose weapon has in the world, the store-upgrade
// modifiers, and the common end of the fire path: the fire delegate, the
// "WeaponFired" notification, the spent-casing notification and the
// deterministic spread. A weapon never decides by itself to fire: its holder
// pulls the trigger each frame, the class's cycle decides, and a shot goes
// back to the holder through the WeaponFireDelegate.
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "weapons/Item.h"
#include "weapons/ItemType.h"
#include "weapons/WeaponFireDelegate.h"
#include "weapons/WeaponValues.h"

namespace eng {
class Texture2D;
class Ref;
}  // namespace eng

class Weapon : public Item {
  public:
    static Weapon* create();
    ~Weapon() override;
    bool init() override;

    void initBody() override;
    // Also copies the id into the owner id, to whom hits are credited.
    void setHostID(const std::string& id) override;

    virtual void setFireDelegate(WeaponFireDelegate* delegate) { fireDelegate_ = delegate; }
    virtual uint8_t getBulletsFired() const { return bulletsFired_; }
    virtual uint8_t getBulletsToFire() const { return bulletsToFire_; }
    virtual void setBulletsToFire(uint8_t count) { bulletsToFire_ = count; }
    virtual void setBulletsFired(uint8_t count) { bulletsFired_ = count; }
    virtual void resetBullets() { bulletsFired_ = bulletsToFire_ = 0; }
    // Time since the last shot grows, the muzzle flash of the last frame ends.
    virtual void updateStep(float dt);
    // Eases a peer's copy towards the position and angle received into its body.
    virtual void updateRemoteWeaponStep(float dt);
    virtual void triggerPull(float) {}
    virtual void remoteTriggerPull(float) {}
    virtual cpVect getShellPoint() const { return cpvzero; }
    virtual ItemType getType() const { return ammoType_; }
    virtual eng::Texture2D* getWeaponTexture() const { return nullptr; }
    virtual eng::Rect getWeaponRect() const { return eng::Rect(); }
    virtual int getAmmo() const { return ammo_ < 0 ? 0 : ammo_; }
    virtual void setAmmo(int n);
    virtual ItemType getAmmoType() const { return ammoType_; }
    virtual void setAmmoType(ItemType type) { ammoType_ = type; }
    virtual int getClip() const { return clip_ < 0 ? 0 : clip_; }
    virtual void setClip(int n);
    virtual void reloadWeapon();
    virtual int getViewOffset() const { return viewOffset_; }
    virtual void playSound() {}
    virtual int getDamage() const { return damage_; }
    virtual int getMeleeDamage() const { return meleeDamage_; }
    virtual int getMeleeLength() const { return meleeLength_; }
    virtual int getRange() const { return range_; }
    virtual bool isLocked() const { return locked_; }
    virtual void setLock(bool on) { locked_ = on; }
    virtual int getAmmoCapacity() const { return ammoCapacity_; }
    virtual int getClipCapacity() const { return clipCapacity_ + clipCapacityMod_; }
    virtual float getReloadTime() const { return reloadTime_ - clipReloadMod_; }
    virtual void setClipCapacityMod(int rounds) { clipCapacityMod_ = rounds; }
    virtual void setClipReloadMod(float seconds) { clipReloadMod_ = seconds; }
    virtual void setZoomMod(float levels) { zoomMod_ = levels; }
    // Plays the pick-up sound for one round or more; stops at the capacity.
    virtual void addAmmo(int n);
    // Takes up to n rounds out of the spare ones; returns how many it took.
    virtual int subAmmo(int n);
    virtual bool isReloading() const { return reloading_; }
    virtual float getZoomScale() const { return zoomScale_ - zoomMod_ / 10.0f; }
    // "%dX" of the current level's label plus the zoom upgrade; empty without levels.
    virtual std::string getZoomLabel() const;
    virtual void changeZoomLevel();
    virtual bool isMeleeWeapon() const { return meleeWeapon_; }
    virtual int getRoundsPerFire() const { return roundsPerFire_; }
    virtual float getArmAngle() const { return armAngle_; }
    virtual int getBulletSpeed() const { return bulletSpeed_; }
    virtual bool isDualWield() const { return dualWield_; }
    virtual bool isDualWieldOnly() const { return dualWieldOnly_; }
    virtual bool isDualWieldPrimaryOnly() const { return dualWieldPrimaryOnly_; }
    // Carried in the drawing's shield holder in front of the torso.
    virtual bool isShieldMount() const { return shieldMount_; }
    // The next deviation of the spread sequence, in degrees.
    virtual float getRandomFiringAngle();
    virtual bool pickupAsDual() const { return dualPickup_; }
    virtual void setPickupAsDual(bool on) { dualPickup_ = on; }
    virtual void setFireAngle(float degrees) { fireAngle_ = degrees; }
    // Hands the shot to the holder; a weapon without one never fires.
    virtual void weaponDidFire();
    // Posts "ProduceShell" with the weapon.
    virtual void produceShell();
    // Posts "WeaponFired" with the fire payload.
    virtual void doFire(float angle, cpVect position, cpVect velocity, int collisionType,
                        const std::string& shooter);
    virtual void doRemoteFire(float angle, cpVect position, cpVect velocity, int collisionType,
                              const std::string& shooter);
    virtual float getWeightFactor() const { return weightFactor_; }
    virtual void setAccuracyMod(float factor) { accuracyMod_ = factor; }
    // The muzzle in worldLayer's coordinates.
    virtual cpVect getDesignFiringPoint() const;
    virtual void setIsTriggering(bool) {}
    virtual bool isTriggering() const { return false; }
    // Thrown and launched items explode with the explosion record.
    virtual void detonate(eng::Ref*) {}

    WeaponFireDelegate* getFireDelegate() const { return fireDelegate_; }
    const std::string& getOwnerID() const { return ownerID_; }
    void setOwnerID(const std::string& id) { ownerID_ = id; }
    float getFireAngle() const { return fireAngle_; }
    float getRecoil() const { return recoil_; }
    float getFireInterval() const { return fireInterval_; }
    void setFireInterval(float seconds) { fireInterval_ = seconds; }
    float getSpread() const { return spread_; }
    float getAccuracyMod() const { return accuracyMod_; }
    float getSpreadSeed() const { return spreadSeed_; }
    float getReloadTimer() const { return reloadTimer_; }
    bool getFlashFlag() const { return flashFlag_; }
    int getZoomIndex() const { return zoomIndex_; }
    float getZoomMod() const { return zoomMod_; }
    size_t getZoomLevelCount() const { return zoomLevels_.size(); }
    float getAge() const { return age_; }
    void setAge(float seconds) { age_ = seconds; }
    float getLifetime() const { return lifetime_; }
    cpVect getFiringOffset() const { return firingOffset_; }
    int getBaseClipCapacity() const { return clipCapacity_; }
    float getBaseReloadTime() const { return reloadTime_; }

  protected:
    // Posts the fire payload under the given name ("WeaponFired", or the
    // launch notifications of the special weapons).
    void postFirePayload(const char* name, float angle, cpVect position, cpVect velocity, int collisionType,
                         const std::string& shooter);
    // A point of this node's own coordinates (offset from its position) in
    // worldLayer's coordinates, as the muzzle and the shell point are found.
    cpVect pointInWorldLayer(cpVect offset) const;
    // The kind's base values, its zoom starting at the first level.
    void setValues(const WeaponValues& values);
    // The kind's row of base values; false for a kind without one.
    bool setValues(ItemType type);
    cpVect getShellOffset() const { return shellOffset_; }

    // The running state of the fire cycles the kinds share.
    std::string ownerID_;
    float reloadTimer_ = 0;
    bool flashFlag_ = false;
    bool reloading_ = false;
    ItemType ammoType_ = ItemType::None;
    float age_ = 0;
    uint8_t bulletsToFire_ = 0;
    uint8_t bulletsFired_ = 0;
    float spreadSeed_ = 0;

  private:
    // The base values (setValues) and the store upgrades' changes to them.
    int zoomIndex_ = 0;
    float zoomScale_ = 1.0f;
    // (view scale, magnification label) of each zoom level.
    std::vector<std::pair<float, int>> zoomLevels_;
    float fireInterval_ = 0;
    float reloadTime_ = 0;
    float spread_ = 0;
    float accuracyMod_ = 1.0f;
    float recoil_ = 0;
    int clipCapacity_ = 0;
    int ammoCapacity_ = 0;
    int clipCapacityMod_ = 0;
    float clipReloadMod_ = 0;
    float zoomMod_ = 0;
    bool dualWieldOnly_ = false;
    bool dualWield_ = false;
    bool dualWieldPrimaryOnly_ = false;
    bool shieldMount_ = false;
    int viewOffset_ = 0;
    int damage_ = 0;
    int meleeDamage_ = 0;
    int meleeLength_ = 0;
    int range_ = 0;
    bool meleeWeapon_ = false;
    int roundsPerFire_ = 1;
    float armAngle_ = 0;
    int bulletSpeed_ = 1300;
    bool dualPickup_ = false;
    float fireAngle_ = 0;
    float weightFactor_ = 1.0f;
    WeaponFireDelegate* fireDelegate_ = nullptr;
    cpVect firingOffset_ = cpvzero;
    // Where the spent casing leaves, in the node's own coordinates.
    cpVect shellOffset_ = cpvzero;
    float lifetime_ = 15;
    int16_t ammo_ = 0;
    int16_t clip_ = 0;
};
