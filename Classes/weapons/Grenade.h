#pragma once
// What the four thrown weapons share: the picture, the trail while flying,
// the fuse run by the flight step, the small segment body, the placements,
// the bounce sound and the owner's pass-through, and the detonation that
// posts the explosion record. A throw makes a fresh grenade of the same kind
// in the projectile manager, which steps it and detonates it once armed.
#include <chipmunk/chipmunk.h>

#include "engine/MotionStreak.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "weapons/Weapon.h"

struct GrenadeSpec {
    ItemType type;
    const char* frame;
    // Armed when the fuse clock passes this many seconds.
    double fuse;
    // The 1.75 s fuses compare in single precision, the 1.2 s ones widened.
    bool fuseInDouble;
    double damping;
    double gravity;
    float elasticity;
    float friction;
};

class Grenade : public Weapon {
  public:
    ~Grenade() override;
    bool init() override;

    void initBody() override;
    void updateItemStep(float dt) override;
    bool setContact(bool contact, const std::string& peerId, int collisionType) override;
    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setMapConfiguration() override;
    bool isRight() const override;
    void setRight(bool right) override;
    void updateRemoteWeaponStep(float dt) override;
    eng::Texture2D* getWeaponTexture() const override;
    eng::Rect getWeaponRect() const override;
    void detonate(eng::Ref* record) override;

    const GrenadeSpec& getSpec() const { return spec(); }
    eng::Sprite* getWeaponSprite() const { return weaponSprite_.get(); }
    eng::MotionStreak* getStreak() const { return streak_.get(); }
    float getFuseClock() const { return timeSinceShot_; }

  protected:
    virtual const GrenadeSpec& spec() const = 0;
    // The node's scale when held and on the map beyond the player's scale.
    virtual float heldScale() const { return 1.0f; }
    virtual float mapScaleExtra() const { return 0.0f; }
    // The proximity grenade's own parts of the flight step: as the fuse
    // arms it, and after the fuse.
    virtual void onFuseBurnt() {}
    virtual void afterFuse() {}
    bool fuseBurnt() const;
    void placeHeld(const eng::Point& spritePosition);
    // Posts the record to the peers and then to this device.
    static void postRecord(eng::Ref* record);

    eng::RefPtr<eng::Sprite> weaponSprite_;
    eng::RefPtr<eng::MotionStreak> streak_;
};
