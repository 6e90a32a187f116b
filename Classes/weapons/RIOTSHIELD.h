#pragma once
// The riot shield: carried only in the off hand, where it puts a tall box
// (collision type 13) into the space in front of its holder, keeps it at rest
// and moves it with the holder and the aim every frame. Bullets, beams,
// rockets and saws stop at it; its holder walks through it.
#include <chipmunk/chipmunk.h>

#include "weapons/HeldWeapon.h"

class RIOTSHIELD : public HeldWeapon {
  public:
    static RIOTSHIELD* create();
    ~RIOTSHIELD() override;
    bool init() override;

    void initBody() override;
    void updateRemoteItemStep(float dt) override;
    void updateItemStep(float dt) override;
    void removeBodyShape() override;
    void setHostDualConfiguration() override { setDualConfiguration(); }
    void setPrimaryConfiguration() override {}
    void setSecondaryConfiguration() override {}
    void setDualConfiguration() override;
    void setMapConfiguration() override;
    void triggerPull(float) override {}
    void remoteTriggerPull(float) override {}
    void playSound() override {}

    // The shield body into and out of the space (through the physics
    // manager's door when a step runs).
    void addBodyShape2();
    void removeBodyShape2();

    bool isShieldInSpace() const { return shieldInSpace_; }
    cpBody* getShieldBody() const { return shieldBody_; }
    cpShape* getShieldShape() const { return shieldShape_; }

  private:
    // Follows the holder: the node's point (47, 5) and the aim.
    void trackShield();

    cpBody* shieldBody_ = nullptr;
    cpShape* shieldShape_ = nullptr;
    bool shieldInSpace_ = false;
};
