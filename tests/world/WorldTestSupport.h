#pragma once
// Shared set-up of the world tests: assets from the build tree ("sd"
// folder), the world fixtures on the search path, and a clean autorelease
// pool and director afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "world/CollisionObject.h"
#include "world/CollisionType.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/Match.h"

// Every map of the game.
inline constexpr const char* kAllMaps[] = {
    "training_new.tmx",     "survival_new.tmx",    "1outpost_new.tmx",     "2highTower_new.tmx",
    "3subdivision_new.tmx", "4bottleNeck_new.tmx", "5noEscape_new.tmx",    "6solong_new.tmx",
    "7lunarcy_new.tmx",     "8icebox_new.tmx",     "9snowblind_new.tmx",   "10pyramid_new.tmx",
    "11catacombs_new.tmx",  "12overseer_new.tmx",  "13suspension_new.tmx", "14cliffhanger_new.tmx",
    "15crossfire_new.tmx",  "16undermine_new.tmx",
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({std::string(KV2_TEST_FIXTURES) + "/world"});
    }
    void TearDown() override {
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
};

// A collision object with a peer id and nothing else, for the handler tests.
class TestActor : public CollisionObject {
  public:
    static TestActor* create(const std::string& peerId) {
        TestActor* actor = eng::createObject<TestActor>();
        actor->peerId_ = peerId;
        return actor;
    }
    std::string getPeerID() override { return peerId_; }

  private:
    std::string peerId_;
};

// A match physics space with test circles. Shapes with an owner node belong
// to the test (the space does not free them); the space goes first at the end,
// so taking the shapes out still reaches their owners.
class PhysicsWorldTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        match = std::make_unique<Match>();
        physics = &match->createPhysics();
    }
    void TearDown() override {
        match.reset();
        physics = nullptr;
        for (cpShape* shape : ownedShapes) cpShapeFree(shape);
        for (cpBody* body : ownedBodies) cpBodyFree(body);
        owners.clear();
        WorldTest::TearDown();
    }

    // A circle of radius 10 on its own moving body; owned by `owner` when given.
    cpShape* addCircle(int type, cpVect at, eng::Node* owner = nullptr) {
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, cpMomentForCircle(1, 0, 10, cpvzero)));
        cpBodySetPosition(body, at);
        cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 10, cpvzero));
        setShapeCollision(shape, type);
        if (owner) {
            owners.emplace_back(owner);
            cpShapeSetUserData(shape, owner);
            cpBodySetUserData(body, owner);
            ownedShapes.push_back(shape);
            ownedBodies.push_back(body);
        }
        return shape;
    }
    void step(int frames = 5) {
        for (int i = 0; i < frames; ++i) physics->updateStep(1.0f / 60);
    }
    static double gap(cpShape* a, cpShape* b) {
        return cpvdist(cpBodyGetPosition(cpShapeGetBody(a)), cpBodyGetPosition(cpShapeGetBody(b)));
    }

    std::unique_ptr<Match> match;
    PhysicsManager* physics = nullptr;
    std::vector<eng::RefPtr<eng::Node>> owners;
    std::vector<cpShape*> ownedShapes;
    std::vector<cpBody*> ownedBodies;
};
