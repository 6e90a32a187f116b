#pragma once
// Base of every concrete item class. This base holds what a holding soldier
// reads and calls each frame (aim, trigger, firing and shell points, zoom and
// look-ahead, weight, recoil); the fire cycles of the weapon classes and the
// fire notification come with the weapons themselves.
#include <chipmunk/chipmunk.h>

#include "weapons/Item.h"
#include "weapons/WeaponFireDelegate.h"

class Weapon : public Item {
  public:
    static Weapon* create();
    bool init() override;

    virtual void setFireDelegate(WeaponFireDelegate* delegate) { fireDelegate_ = delegate; }
    WeaponFireDelegate* getFireDelegate() const { return fireDelegate_; }

    // Called every frame while the holder's trigger is held; the classes fire.
    virtual void triggerPull(float) {}
    // The shot itself, once the holder has aimed it; the classes post it.
    virtual void doFire(float /*angle*/, cpVect /*position*/, cpVect /*velocity*/, int /*bulletClass*/,
                        const std::string& /*shooterPeerId*/) {}

    virtual void setFireAngle(float degrees) { fireAngle_ = degrees; }
    float getFireAngle() const { return fireAngle_; }
    // The muzzle in the world layer's space: the firing offset through the
    // weapon node's transforms.
    virtual cpVect getDesignFiringPoint() const;
    virtual cpVect getShellPoint() const { return cpvzero; }
    void setFiringOffset(cpVect offset) { firingOffset_ = offset; }

    virtual int getType() const { return ammoType_; }
    int getAmmoType() const { return ammoType_; }
    void setAmmoType(int type) { ammoType_ = type; }

    virtual float getZoomScale() const { return zoomScale_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    virtual int getViewOffset() const { return viewOffset_; }
    void setViewOffset(int offset) { viewOffset_ = offset; }
    virtual float getWeightFactor() const { return weightFactor_; }
    void setWeightFactor(float factor) { weightFactor_ = factor; }
    virtual float getRecoil() const { return recoil_; }
    void setRecoil(float recoil) { recoil_ = recoil; }
    virtual float getArmAngle() const { return armAngle_; }
    void setArmAngle(float angle) { armAngle_ = angle; }

  protected:
    WeaponFireDelegate* fireDelegate_ = nullptr;
    float fireAngle_ = 0;
    cpVect firingOffset_ = cpvzero;
    int ammoType_ = 0;
    float zoomScale_ = 1.0f;
    int viewOffset_ = 0;
    float weightFactor_ = 1.0f;
    float recoil_ = 0;
    float armAngle_ = 0;
};
