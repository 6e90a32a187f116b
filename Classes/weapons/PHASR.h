#pragma once
// The laser: each shot lights a beam for 0.15 s (0.3 s on a peer's copy)
// that is traced through the space every frame and stops at the first map
// tile, riot shield, remote soldier or drone; every 0.1 s it deals 6 (9 on a
// humanoid drone's head) and flickers between red and orange. Hits are
// credited to the soldier holding the laser.
#include "weapons/HeldWeapon.h"

class CollisionObject;

class PHASR : public HeldWeapon {
  public:
    static constexpr float kRange = 1300;

    static PHASR* create();
    ~PHASR() override;
    bool init() override;

    void updateRemoteItemStep(float dt) override;
    void updateItemStep(float dt) override;
    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setMapConfiguration() override;
    void triggerPull(float dt) override;
    void remoteTriggerPull(float dt) override;
    void playSound() override;
    // The beam works in the step.
    void doFire(float, cpVect, cpVect, int, const std::string&) override {}

    void updateLaserDistance(float dt);
    void updateRemoteLaserDistance(float dt);
    // The damage report of a beam hit; the beam's end takes the place of the velocity.
    eng::Array* getPlayerDamage(cpVect hitOffset, cpVect beamEnd, int damage, const std::string& victimID,
                                const std::string& shooterID, bool headShot) const;

    eng::Sprite* getBeamSprite() const { return beamSprite_.get(); }
    eng::Sprite* getFlareSprite() const { return flareSprite_.get(); }
    bool isBeamLit() const { return firing_; }
    bool isBeamRed() const { return beamRed_; }
    // Who the beam's hits are credited to: the soldier holding it.
    std::string getShooterID() const;

  private:
    // The beam along the aim; damage only on this device's own laser.
    void traceBeam(float dt, unsigned int mask, bool damaging);
    void strike(const cpShape* shape, cpVect hit, cpVect end);
    void unlight();
    void detachBeam();

    eng::RefPtr<eng::Sprite> flareSprite_;
    eng::RefPtr<eng::Sprite> beamSprite_;
    float beamOnTime_ = 0;
    float beamTickTime_ = 0;
    bool beamRed_ = true;
};
