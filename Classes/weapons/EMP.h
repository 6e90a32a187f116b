#pragma once
// The EMP gun: holding the trigger charges a bubble for 1.5 s, then releases
// it as a moving energy ball (an explosion record of kind 21) that strips a
// soldier of his modifiers; letting go early discharges. Every frame of the
// charge counts, so a peer's copy charges along but never releases.
#include "engine/Sprite.h"
#include "weapons/HeldWeapon.h"

class EMP : public HeldWeapon {
  public:
    static constexpr float kBubbleSpeed = 225;

    static EMP* create();
    ~EMP() override;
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
    void doRemoteFire(float, cpVect, cpVect, int, const std::string&) override {}

    eng::Sprite* getBubbleSprite() const { return bubbleSprite_.get(); }
    bool isCharging() const { return empTriggering_; }

  private:
    void charge(float dt);

    eng::RefPtr<eng::Sprite> bubbleSprite_;
    bool empTriggering_ = false;
    float empSoundTime_ = 0;
    float empIdleTime_ = 0;
};
