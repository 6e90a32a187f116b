#pragma once
// The flamethrower: the launchers' fire cycle, each shot posting
// "FlameThrown", which the projectile manager turns into a pooled flame. A
// peer's copy throws flames through its replay, which alone ejects a casing.
#include "weapons/HeldWeapon.h"

class FLAMETHROWER : public HeldWeapon {
  public:
    static FLAMETHROWER* create();
    bool init() override;

    void updateRemoteItemStep(float dt) override;
    void updateItemStep(float dt) override;
    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setMapConfiguration() override;
    void triggerPull(float dt) override;
    void remoteTriggerPull(float dt) override;
    void playSound() override;
    void doFire(float angle, cpVect position, cpVect velocity, int collisionType,
                const std::string& shooter) override;
};
