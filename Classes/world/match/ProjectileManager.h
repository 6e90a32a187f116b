#pragma once
// Turns fire events into things that fly: a fixed pool of 30 bullets reused
// in turn, and the launched items (thrown grenades, rockets, mortar shells,
// saw blades) that fly on their own bodies until they detonate. Bullet hits
// become "PlayerDamaged" reports; at most one launched item detonates per
// frame; launched items enter the world through "WeaponCreate" and leave it
// through "WeaponRemove".
#include <chipmunk/chipmunk.h>

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteBatchNode.h"
#include "weapons/ItemType.h"
#include "world/SweptList.h"

class FLAME;
class Tracer;
class Weapon;
namespace eng {
class Ref;
}

class ProjectileManager {
  public:
    static constexpr int kBulletCount = 30;
    static constexpr int kFlameCount = 10;
    static constexpr float kLaunchImpulse = 30;
    static constexpr float kThrowImpulse = 40;
    static constexpr float kThrowSpin = 5;
    // A remote player's bullet passing this close to the local soldier whizzes.
    static constexpr double kWhizNear = 40, kWhizFar = 60;

    // Observes the fire notifications.
    ProjectileManager();
    virtual ~ProjectileManager();
    ProjectileManager(const ProjectileManager&) = delete;
    ProjectileManager& operator=(const ProjectileManager&) = delete;

    // Builds the bullet and flame pools in the world layer.
    virtual void addBodyShapeSprite();
    virtual void updateStep(float dt);

    void weaponFired(eng::Ref* payload);
    void grenadeLaunched(eng::Ref* payload);
    void rocketLaunched(eng::Ref* payload);
    void shellLaunched(eng::Ref* payload);
    void sawLaunched(eng::Ref* payload);
    void throwFlame(eng::Ref* payload);

    void addBullet(cpVect firingPoint, float angle, cpVect shooterVelocity, Weapon* weapon, int collisionType,
                   cpVect bodyPosition, const std::string& shooter);
    void addFlame(cpVect firingPoint, float angle, cpVect shooterVelocity, Weapon* weapon, int collisionType,
                  cpVect bodyPosition, const std::string& shooter);
    void addGrenade(cpVect position, float angle, cpVect velocity, bool launched, const std::string& thrower,
                    ItemType type);
    void addRocket(cpVect position, float angle, cpVect shooterVelocity, bool launched,
                   const std::string& shooter);
    void addShell(cpVect position, float angle, cpVect shooterVelocity, bool launched,
                  const std::string& shooter);
    void addSaw(cpVect position, float angle, cpVect shooterVelocity, bool launched,
                const std::string& shooter);

    const std::vector<eng::RefPtr<Tracer>>& getBullets() const { return bullets_; }
    const std::vector<eng::RefPtr<Weapon>>& getLaunchedItems() const { return launchedItems_.items(); }
    // The launched items' removals wait for the end of the step that holds them.
    RemovalMarks::Hold holdRemovals() { return launchedItems_.hold(); }
    const std::vector<eng::RefPtr<FLAME>>& getFlames() const { return flames_; }
    eng::SpriteBatchNode* getBulletSheet() const { return bulletSheet_.get(); }
    int getNextBullet() const { return nextBullet_; }

  private:
    // A launched round of a fixed kind fired from a launcher's payload.
    void launchFromPayload(eng::Ref* payload, ItemType type);
    // Creates the item, gives it its ids and collision, and returns it (null
    // for a kind without a class); the caller sets its body's motion.
    Weapon* makeLaunched(ItemType type, bool launched, const std::string& shooter);
    void addLaunched(ItemType type, cpVect position, float angle, cpVect shooterVelocity, bool launched,
                     const std::string& shooter);
    void release(Weapon* item, cpVect direction, float impulse);
    void stepBullets(float dt);
    // Steps the flames; one of them reports its position each frame.
    void stepFlames(float dt);
    void detonateNext();

    std::vector<eng::RefPtr<Tracer>> bullets_;
    SweptList<Weapon> launchedItems_;
    std::vector<eng::RefPtr<FLAME>> flames_;
    int nextFlame_ = 0;
    int flameCheckIndex_ = 0;
    eng::RefPtr<eng::SpriteBatchNode> bulletSheet_;
    int nextBullet_ = 0;
    int nextLaunched_ = 0;
};
