#pragma once
// The rotary machine gun: holding the trigger raises the spin from 0 to 1
// over one second of pulls, and only at full spin does the gun fire. While it
// spins a barrel picture steps through three heights and a spinning sound
// repeats, louder and higher with the spin. The triggering state travels to
// the other players in the location message.
#include "engine/Ref.h"
#include "weapons/Firearm.h"

class MINIGUN : public Firearm {
  public:
    static MINIGUN* create();
    ~MINIGUN() override;

    void triggerPull(float dt) override;
    void updateItemStep(float dt) override;
    void updateRemoteItemStep(float dt) override;
    void playSound() override;
    void setIsTriggering(bool on) override { firing_ = on; }
    bool isTriggering() const override { return firing_; }
    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setMapConfiguration() override;

    float getSpin() const { return spin_; }
    eng::Sprite* getBarrelSprite() const { return barrelSprite_.get(); }

  protected:
    const FirearmSpec& spec() const override;
    void buildNodeTree() override;

  private:
    void updateBarrel(float dt);
    void playSpinSound(float dt);
    // Back to rest after a placement.
    void stopSpinning();

    eng::RefPtr<eng::Sprite> barrelSprite_;
    eng::Point barrelHome_ = eng::Point(80, 28);
    float spin_ = 0;
    bool triggerHeld_ = false;
    float spinSoundTimer_ = 0;
    float barrelClock_ = 0;
};
