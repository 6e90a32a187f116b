#pragma once
// What the launched rounds share (rocket, mortar shell, saw blade): the
// picture, the trail, the body made by each class, the placements of the
// grenades (munitions are never held in play), a facing that never flips,
// and the detonation that posts the explosion record. The projectile manager
// launches, steps and detonates them.
#include <chipmunk/chipmunk.h>

#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "weapons/Weapon.h"

class Munition : public Weapon {
  public:
    ~Munition() override;

    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setMapConfiguration() override;
    bool isRight() const override;
    void setRight(bool) override {}
    void updateRemoteWeaponStep(float dt) override;
    void detonate(eng::Ref* record) override;
    // Trail, spin and sound upkeep, also on peers' copies.
    virtual void updateEffects(float dt) = 0;

    eng::Sprite* getWeaponSprite() const { return weaponSprite_.get(); }
    eng::MotionStreak* getStreak() const { return streak_.get(); }
    float getFlightClock() const { return timeSinceShot_; }

  protected:
    // Base init, the picture, no rounds, the map placement.
    bool initMunition(ItemType type, const char* frame);
    // The body and shape every munition has: type 2, the item as user data.
    void makeBody(float mass, double moment, cpShape* (*shapeOf)(cpBody*), float elasticity, float friction);
    virtual eng::Point primarySpritePosition() const { return eng::Point(-18, -10); }
    // The trail, made on first use in the world layer.
    void ensureStreak();
    void placeStreak();
    // The body's angle turned a fifth of the way towards its flight direction.
    void turnTowardsFlight();
    cpVect bodyPosition() const;

    eng::RefPtr<eng::Sprite> weaponSprite_;
    eng::RefPtr<eng::MotionStreak> streak_;
};
