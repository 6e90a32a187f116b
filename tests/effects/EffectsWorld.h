/*
 * Builds a small but complete match around the effects manager and lets tests drive it by hand.
 * SetUp fills the globals first, then makes the match with its physics and layers, then the
 * soldier and last the effects; TearDown takes them apart, with the match going after the objects
 * that use it. Tests act by posting to the shared notification centre and then advance time in
 * whole frames. PostLog listens on the same centre and keeps what was sent, so a test can check
 * the answers as well as the state.
 */
#pragma once
// A match world for the effects: a physics space, the world layer, the local
// soldier with his view, a 480 x 320 view centred on (1000, 1000) and the
// effects manager, stepped on a manual clock with seeded randomness.
#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "world/CollisionType.h"
#include "world/ExplosionRecord.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"
#include "world/match/EffectsManager.h"
#include "world/match/Match.h"

namespace effectstest {

constexpr float kFrame = 1.0f / 60.0f;
const cpVect kViewCentre = cpv(1000, 1000);

// Counts the posts of the given notification names.
class PostLog {
  public:
    explicit PostLog(std::vector<std::string> names) : names_(std::move(names)) {
        // Loops over the member, since the parameter has been moved from. Each callback copies its
        // own name and holds this object's address.
        for (const std::string& name : names_)
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, name,
                                                                             [this, name](eng::Ref* object) {
                                                                                 posts.push_back(name);
                                                                                 // Both lists grow together, so objects[i] came with
                                                                                 // posts[i]. The RefPtr keeps the payload usable
                                                                                 // after the post is over.
                                                                                 objects.emplace_back(object);
                                                                             });
    }
    // The callbacks point at this object, so they must be gone before it is.
    ~PostLog() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // The callbacks hold the address of the original, so a copy would never receive a post.
    PostLog(const PostLog&) = delete;
    PostLog& operator=(const PostLog&) = delete;

    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& p : posts) n += p == name;
        return n;
    }
    std::vector<std::string> posts;
    std::vector<eng::RefPtr<eng::Ref>> objects;

  private:
    std::vector<std::string> names_;
};

class EffectsWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        Random::seed(11);
        // These are globals, so each test sets them again before the match is made; values left by
        // an earlier test would carry over otherwise.
        gravityFactor = 1.0f;
        playerScale = 0.4f;
        globalSeed = 0;
        screenSize = eng::Size(480, 320);
        centerPoint = eng::Point(static_cast<float>(kViewCentre.x), static_cast<float>(kViewCentre.y));
        match = std::make_unique<Match>();
        // The physics belongs to the match; this pointer is valid only until match.reset() in
        // TearDown.
        physics = &match->createPhysics();
        match->createLayers();
        soldier = SoldierHostController::create();
        // The fixture holds its own reference to the soldier, the view and the effects, so that
        // they survive the clearing of the autorelease pool at the end of SetUp.
        eng::RefCounting::retain(soldier);
        soldier->addBodyShape();
        view = SoldierView::create();
        eng::RefCounting::retain(view);
        soldier->setSoldierView(view);
        soldier->setSpawnTime(10);
        hostSoldier = soldier;
        // Parks the soldier 2000 units right of and above the view's centre, far outside the view.
        // This uses his body and his view, so it has to follow their creation.
        placeSoldier(cpv(3000, 3000));
        effects = EffectsManager::create();
        eng::RefCounting::retain(effects);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    void TearDown() override {
        eng::RefCounting::release(effects);
        // The global is cleared before the soldier is released, so it never points at a dead
        // object.
        hostSoldier = nullptr;
        // He is detached while the match and its physics space still exist.
        soldier->removeAllDependencies();
        eng::RefCounting::release(soldier);
        eng::RefCounting::release(view);
        match.reset();
        physics = nullptr;
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        // Cleared once more for anything the purge itself left in the pool.
        eng::AutoreleasePool::sharedPool()->clear();
    }

    // Can be called at any time to bring the soldier near an effect. Setting a body's position
    // does not update Chipmunk's spatial index, so without the reindexing, queries before the next
    // physics step would still find him at the old place. The velocity is zeroed so that old
    // motion does not carry him off.
    void placeSoldier(cpVect at) {
        cpBody* body = soldier->getBody();
        cpBodySetPosition(body, at);
        cpBodySetVelocity(body, cpvzero);
        cpSpaceReindexShapesForBody(space, body);
        view->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    }
    // Takes world coordinates with y up. The box hangs on the static body and counts as a map tile
    // for collisions; it stays for the rest of the test.
    void addWall(double left, double bottom, double right, double top) {
        cpShape* shape = cpBoxShapeNew2(staticBody, cpBBNew(left, bottom, right, top), 0.0);
        setShapeCollision(shape, kCollisionTile);
        cpSpaceAddShape(space, shape);
    }
    // The effects alone: the soldier stays where he was placed.
    void step(float seconds) {
        // Rounds to the nearest whole frame, so step(3 * kFrame) runs 3 even if the product falls
        // a little short. Less than half a frame runs nothing.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) effects->updateStep(kFrame);
    }
    // Physics, then the effects, as the world step runs them.
    void stepWorld(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            physics->updateStep(kFrame);
            effects->updateStep(kFrame);
        }
    }
    static void post(const std::string& name, eng::Ref* object) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
    }
    static void postRecord(cpVect at, int type, float scale, const std::string& owner, int seed = 0,
                           cpVect velocity = cpvzero) {
        ExplosionRecord record;
        record.centre = at;
        record.velocity = velocity;
        record.type = type;
        record.scale = scale;
        record.seed = seed;
        record.owner = owner;
        post("Explosive", record.toArray());
    }
    // The array is not retained here, so a test that keeps it past a clearing of the pool must
    // retain it.
    static eng::Array* floats(std::initializer_list<float> values) {
        eng::Array* array = eng::Array::create();
        for (float v : values) array->addObject(eng::Float::create(v));
        return array;
    }
    static eng::Array* ints(std::initializer_list<int> values) {
        eng::Array* array = eng::Array::create();
        for (int v : values) array->addObject(eng::Integer::create(v));
        return array;
    }

    std::unique_ptr<Match> match;
    // Owned by the match, unlike the three pointers below, each of which carries one reference
    // taken in SetUp.
    PhysicsManager* physics = nullptr;
    SoldierHostController* soldier = nullptr;
    SoldierView* view = nullptr;
    EffectsManager* effects = nullptr;
};

}  // namespace effectstest
