#pragma once
// A physics space with a few tile boxes and the local soldier, stepped in the
// order of the stage's world step with a manual frame time.
#include <chipmunk/chipmunk.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/AutoreleasePool.h"
#include "shell/Random.h"
#include "soldier/SoldierHostController.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/Match.h"

namespace soldiertest {

constexpr float kFrame = 1.0f / 60.0f;

class SoldierWorld {
  public:
    SoldierWorld() {
        Random::seed(7);
        gravityFactor = 1.0f;
        playerScale = 0.4f;
        physics_ = &match_->createPhysics();
        soldier_ = SoldierHostController::create();
        eng::RefCounting::retain(soldier_);
        soldier_->addBodyShape();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    ~SoldierWorld() {
        // Soldiers go before the space that holds their bodies.
        eng::RefCounting::release(soldier_);
        match_.reset();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    SoldierWorld(const SoldierWorld&) = delete;
    SoldierWorld& operator=(const SoldierWorld&) = delete;

    SoldierHostController* soldier() const { return soldier_; }
    PhysicsManager* physics() const { return physics_; }

    // A solid tile box.
    void addBox(double left, double bottom, double right, double top) {
        cpShape* shape = cpBoxShapeNew2(staticBody, cpBBNew(left, bottom, right, top), 0.0);
        setShapeCollision(shape, kCollisionTile);
        // As the map's tiles.
        cpShapeSetElasticity(shape, 0.8f);
        cpShapeSetFriction(shape, 0.5);
        cpSpaceAddShape(space, shape);
    }

    void place(cpVect position) {
        cpBodySetPosition(soldier_->getBody(), position);
        cpBodySetVelocity(soldier_->getBody(), cpvzero);
        cpSpaceReindexShapesForBody(space, soldier_->getBody());
    }

    // One world step with the movement stick at `stick` (-1..1 each axis; held when `held`).
    void step(cpVect stick = cpvzero, bool held = false, float dt = kFrame) {
        physics_->updateStep(dt);
        soldier_->setMove(held);
        soldier_->updateStep(dt, cpvmult(stick, 40), stick, static_cast<float>(stick.x));
        soldier_->setJoyOffset(stick);
    }
    void run(float seconds, cpVect stick = cpvzero, bool held = false) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) step(stick, held);
    }

    cpVect position() const { return cpBodyGetPosition(soldier_->getBody()); }
    cpVect velocity() const { return cpBodyGetVelocity(soldier_->getBody()); }

  private:
    std::unique_ptr<Match> match_ = std::make_unique<Match>();
    PhysicsManager* physics_ = nullptr;
    SoldierHostController* soldier_ = nullptr;
};

// Something a blow or a shot can find, known by its peer id.
class Target : public CollisionObject {
  public:
    static Target* create(const std::string& id) {
        Target* t = eng::createObject<Target>();
        t->id_ = id;
        return t;
    }
    std::string getPeerID() override { return id_; }

  private:
    std::string id_;
};

}  // namespace soldiertest
