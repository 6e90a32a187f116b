#pragma once
// A capture-the-flag flag: carried as a primary weapon by a soldier of the
// other team (who strikes with it and cannot shoot it) and captured at that
// team's base. A loose flag never spins. The blue and the orange flag differ
// only in their picture and kind.
#include "weapons/HeldWeapon.h"

class FLAG : public HeldWeapon {
  public:
    ~FLAG() override;

    void updateRemoteItemStep(float) override {}
    void updateItemStep(float) override {}
    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setDualConfiguration() override;
    void setMapConfiguration() override;
    bool isRight() const override { return true; }
    void setRight(bool) override {}
    void triggerPull(float) override {}
    void remoteTriggerPull(float) override {}
    void playSound() override {}

  protected:
    // The flag's values, its picture and its kind.
    bool initFlag(const char* frame, ItemType type);
};

// The shared velocity function for the linear part; no spin ever.
void flagBodyVelocityFunc(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
