#pragma once
// The burst rifle: a trigger pull starts a burst of three rounds that leave
// from the item step more than 0.06 s apart; the fire interval is the least
// time between the starts of two bursts. The running shot count grows by one
// per burst, and a remote copy replays whole bursts of three.
#include "weapons/Firearm.h"

class M16 : public Firearm {
  public:
    static constexpr float kBurstShotInterval = 0.06f;

    static M16* create();
    bool init() override;

    void triggerPull(float dt) override;
    void updateItemStep(float dt) override;
    void updateRemoteItemStep(float dt) override;
    void remoteTriggerPull(float dt) override;

    bool isBurstActive() const { return burstActive_; }
    int getBurstShots() const { return burstShots_; }

  protected:
    const FirearmSpec& spec() const override;

  private:
    // The round's flash, sound, shot and casing.
    void burstRound();

    float burstTimer_ = 0;
    int burstShots_ = 0;
    bool burstActive_ = false;
};
