#pragma once
// The bullet the game flies: it moves its sprite itself, without a body, and
// finds what it hits with two segment queries along the path of each frame,
// one for the map and one for what the bullet's class may strike. Hits on the
// soldiers simulated here are applied at once; hits on remote players and
// drones are recorded for the projectile manager's damage report.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Geometry.h"
#include "engine/MotionStreak.h"
#include "world/match/Projectile.h"

class CollisionObject;
class SoldierController;
class Weapon;

class Tracer : public Projectile {
  public:
    static constexpr float kStreakLife = 1.0f;
    static constexpr double kFadeLength = 100;

    static Tracer* create(eng::SpriteBatchNode* sheet);
    ~Tracer() override;

    void updateStep(float dt) override;
    void reset(ItemType ammoType, int range, int damage, cpVect firingPoint, cpVect shooterVelocity,
               float angle, int speed, cpVect origin, const std::string& shooter) override;

    eng::MotionStreak* getStreak() const { return streak_.get(); }
    bool isFirstStep() const { return firstStep_; }
    // The layer mask of the second query for a bullet class.
    static unsigned int targetMask(int bulletClass);

  private:
    Tracer() = default;

    void checkCollision();
    void onSpark(const cpSegmentQueryInfo& hit);
    void moveToHit(const cpSegmentQueryInfo& hit);
    void onItemBulletCollision(Weapon* weapon, const cpSegmentQueryInfo& hit);
    // Head shot, damage record and the sprite at the hit; false when the
    // bullet flies on (a ducked soldier's head).
    bool recordSoldierHit(SoldierController* soldier, cpShape* shape, const cpSegmentQueryInfo& hit);
    void onHostBulletCollision(SoldierController* soldier, cpShape* shape, const cpSegmentQueryInfo& hit);
    void onRemotePlayerBulletCollision(SoldierController* soldier, cpShape* shape,
                                       const cpSegmentQueryInfo& hit);
    void onHostEnemyBulletCollision(CollisionObject* drone, const cpSegmentQueryInfo& hit);
    void end();
    void dropStreak();

    eng::RefPtr<eng::MotionStreak> streak_;
    bool firstStep_ = true;
    float streakAge_ = 0;
    cpVect origin_ = cpvzero;
    eng::Color3B color_{255, 255, 255};
};
