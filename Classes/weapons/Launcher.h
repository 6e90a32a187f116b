#pragma once
// The hand-held launchers: the firearms' clip, reload, flash and replay, but
// a shot posts a launch notification that the projectile manager turns into
// a munition. The rocket launcher and the grenade launcher are this class
// with their values; the saw gun winds up before each launch.
#include "engine/Sprite.h"
#include "weapons/HeldWeapon.h"

struct LauncherSpec {
    // Its base values are the kind's row of WeaponValues.
    ItemType type;
    const char* frame;
    int shotSound;
    const char* launchNotification;
    Placement primary;
    Placement secondary;
    // The muzzle flash (the saw gun's blade is its own).
    eng::Point flareAnchor;
    float flareScaleX;
    float flareScaleY;
    float flareRotation;
};

class Launcher : public HeldWeapon {
  public:
    ~Launcher() override;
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
    // A peer's copy only flashes and sounds; the munition arrives as a world item.
    void doRemoteFire(float, cpVect, cpVect, int, const std::string&) override {}

    const LauncherSpec& getSpec() const { return spec(); }
    eng::Sprite* getSecondSprite() const { return secondSprite_.get(); }

  protected:
    virtual const LauncherSpec& spec() const = 0;
    // The flash (or the saw gun's blade), made after the picture.
    virtual eng::Sprite* makeSecondSprite();
    virtual int secondSpriteZ() const { return 0; }
    // Hides the flash (the blade) in the secondary and map placements.
    virtual void hideSecondSprite();

    eng::RefPtr<eng::Sprite> secondSprite_;
};
