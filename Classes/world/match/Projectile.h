#pragma once
// Base of a pooled bullet: a sprite on the bullets' batch node, a straight
// flight, a range with a fade over its last 100 points, a damage that falls
// to half at the end of the range, a tracer look that stretches per weapon,
// and the record of the last hit, which the projectile manager reports.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "weapons/ItemType.h"
#include "world/CollisionType.h"

class Projectile : public eng::Ref {
  public:
    ~Projectile() override;
    bool init(eng::SpriteBatchNode* sheet);

    virtual void updateStep(float dt);
    // Arms the bullet for one shot; angle in radians (already turned to the
    // body convention by the caller).
    virtual void reset(ItemType, int, int, cpVect, cpVect, float, int, cpVect, const std::string&) {}
    virtual cpVect getPosition() const;
    virtual void setPosition(cpVect position);
    virtual void setActive(bool on) { active_ = on; }
    virtual int getCollisionType() const { return collisionType_; }
    virtual void setCollisionType(int type) { collisionType_ = type; }
    virtual cpVect getVelocity() const { return velocity_; }
    // A bullet has no shape in the space.
    virtual void addBodyShape(cpSpace*) {}

    bool getActive() const { return active_; }
    cpVect getDamageVelocity() const { return damageVelocity_; }
    void setDamageVelocity(cpVect v) { damageVelocity_ = v; }
    cpVect getDamagePosition() const { return damagePosition_; }
    void setDamagePosition(cpVect p) { damagePosition_ = p; }
    const std::string& getDamagedPlayerID() const { return damagedPlayerID_; }
    void setDamagedPlayerID(const std::string& id) { damagedPlayerID_ = id; }
    const std::string& getShooterPlayerID() const { return shooterPlayerID_; }
    void setShooterPlayerID(const std::string& id) { shooterPlayerID_ = id; }
    float getDamageAmount() const { return damageAmount_; }
    void setDamageAmount(float amount) { damageAmount_ = amount; }
    bool getCollided() const { return collided_; }
    void setCollided(bool on) { collided_ = on; }
    ItemType getAmmoType() const { return ammoType_; }
    // The weapon's damage, falling linearly to half at the end of the range.
    float getDamage() const;
    float getDistance() const { return distance_; }
    int getRange() const { return range_; }
    bool getHeadShot() const { return headShot_; }
    eng::Sprite* getSprite() const { return sprite_.get(); }

  protected:
    Projectile() = default;

    eng::RefPtr<eng::Sprite> sprite_;
    bool active_ = false;
    cpVect damageVelocity_ = cpvzero;
    std::string damagedPlayerID_;
    std::string shooterPlayerID_;
    cpVect damagePosition_ = cpvzero;
    float damageAmount_ = 0;
    bool collided_ = false;
    cpVect lastPosition_ = cpvzero;
    cpVect startPosition_ = cpvzero;
    int range_ = 0;
    int collisionType_ = kCollisionTile;
    cpVect velocity_ = cpvzero;
    ItemType ammoType_ = ItemType::None;
    int damage_ = 0;
    float distance_ = 0;
    bool headShot_ = false;

  private:
    // The streak's growth per weapon kind.
    void stretch(float dt);
};
