#pragma once
// The machete: a melee weapon whose trigger does nothing; the soldier's
// strike takes its damage (100) and reach (40) from it. Held in the primary
// hand, also when picked up as a second weapon.
#include "weapons/HeldWeapon.h"

class MACHETE : public HeldWeapon {
  public:
    static MACHETE* create();
    bool init() override;

    void updateRemoteItemStep(float) override {}
    void updateItemStep(float) override {}
    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setDualConfiguration() override;
    void setMapConfiguration() override;
    void triggerPull(float) override {}
    void remoteTriggerPull(float) override {}
    void playSound() override {}
};
