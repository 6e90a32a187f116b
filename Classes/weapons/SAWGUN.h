#pragma once
// The saw gun: holding the trigger spins the loaded blade and launches it
// after one second; letting go restarts the wind-up. Every frame of the
// wind-up counts as a shot, so a peer's copy spins along (it never launches:
// the saw arrives as a world item).
#include "weapons/Launcher.h"

class SAWGUN : public Launcher {
  public:
    static SAWGUN* create();

    void triggerPull(float dt) override;
    void updateItemStep(float dt) override;
    void updateRemoteItemStep(float dt) override;
    void remoteTriggerPull(float dt) override;

    bool isTriggering() const override { return sawTriggering_; }
    float getSpinTime() const { return sawSpinTime_; }

  protected:
    const LauncherSpec& spec() const override;
    eng::Sprite* makeSecondSprite() override;
    int secondSpriteZ() const override { return -1; }

  private:
    void spinBlade(float dt);

    bool sawTriggering_ = false;
    float sawIdleTime_ = 0;
    float sawSpinTime_ = 0;
};
