// A whole match step under fire beside a plain Chipmunk program: twelve
// armed soldiers on the largest map ("2highTower_new.tmx") stepped as the
// stage steps the local soldier, each drawn and holding the trigger of a
// rifle into the projectile manager's pool of 30 bullets; the world weapon
// manager, the soldier manager and the bullets' queries run as in a match.
// The bullets' two queries each are topped up with sight lines to 200
// segment queries a frame. The plain program steps the same tiles and bodies
// with its static tree optimised once and the game's sleep thresholds, and
// runs 200 queries straight through Chipmunk.
//
// Counters: the microseconds of each world's frame, their ratio
// (game / plain), the bullets in flight and the shots a frame.
//
// Under fire, two of the soldiers hold flamethrowers, ten blasts a second go
// off among the soldiers (the pool of five reused), four gas clouds are kept
// alive and the effects manager steps after the physics; the soldiers are
// kept alive so the load stays the same. The drawn variant also draws the
// world layer off screen each frame with the effects pools at their fullest.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/NotificationCenter.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierCore.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"
#include "world/match/EffectsManager.h"
#include "world/match/FLAME.h"
#include "world/match/GasCloud.h"
#include "world/match/Match.h"
#include "world/match/ProjectileManager.h"
#include "world/match/Tracer.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr const char* kLargestMap = "2highTower_new.tmx";
constexpr int kSoldiers = 12;
constexpr int kQueriesPerFrame = 200;
constexpr float kFrame = 1.0f / 60;
// Two seconds of game time, run before measuring so that shots and effects are already under way.
constexpr int kWarmUpFrames = 120;

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

using SegmentQuery = const cpShape* (*)(cpSpace*, cpVect, cpVect, cpFloat, cpShapeFilter,
                                        cpSegmentQueryInfo*);

// The plain program's query: Chipmunk's own.
const cpShape* chipmunkQuery(cpSpace* target, cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter,
                             cpSegmentQueryInfo* out) {
    // Chipmunk's function returns a non-const shape, so its address does not convert to
    // SegmentQuery; this wrapper makes the types match.
    return cpSpaceSegmentQueryFirst(target, a, b, radius, filter, out);
}

// Sight lines from the soldiers in every direction.
int sightLines(SegmentQuery query, cpSpace* target, const std::vector<cpBody*>& bodies, int frame,
               int count) {
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        // The lines are dealt out to the bodies in turn: 200 lines over twelve soldiers give each
        // of them 16 or 17.
        const cpVect from = cpBodyGetPosition(bodies[static_cast<size_t>(i) % bodies.size()]);
        const double angle = (frame * 7 + i * 37) % 360 * M_PI / 180;
        const cpVect to = cpvadd(from, cpvmult(cpvforangle(angle), 600));
        cpSegmentQueryInfo info;
        if (query(target, from, to, 0, queryFilter(kMaskSight), &info)) ++hits;
    }
    return hits;
}

// Called by Chipmunk for each shape of the game's space, moving ones included; only those on
// static bodies are kept. data must point to the vector that receives them.
void collectTile(cpShape* shape, void* data) {
    if (cpBodyGetType(cpShapeGetBody(shape)) == CP_BODY_TYPE_STATIC)
        static_cast<std::vector<cpShape*>*>(data)->push_back(shape);
}

// The same tiles and soldier bodies in a plain space: the static tree
// optimised once the tiles are in, the game's sleep thresholds.
class PlainWorld {
  public:
    // Reads the game's space and soldiers but changes neither. The soldiers must already stand at
    // their starting places, because their positions are copied here once.
    PlainWorld(cpSpace* game, const std::vector<SoldierHostController*>& soldiers) {
        space_ = cpSpaceNew();
        cpSpaceSetIterations(space_, PhysicsManager::kIterations);
        cpSpaceSetGravity(space_, cpv(0, SoldierCore::kLocalRules.flyGravity));
        cpSpaceSetSleepTimeThreshold(space_, PhysicsManager::kSleepTime);
        cpSpaceSetIdleSpeedThreshold(space_, PhysicsManager::kIdleSpeed);
        std::vector<cpShape*> tiles;
        cpSpaceEachShape(game, collectTile, &tiles);
        cpBody* ground = cpSpaceGetStaticBody(space_);
        // Every static shape must be a polygon, as Chipmunk's accessors assert on other kinds.
        // Vertices are relative to the body, so the copies keep their places only if the tiles'
        // own bodies sit unrotated at the origin, like this space's static body.
        for (cpShape* tile : tiles) {
            std::vector<cpVect> vertices;
            for (int i = 0; i < cpPolyShapeGetCount(tile); ++i)
                vertices.push_back(cpPolyShapeGetVert(tile, i));
            add(cpPolyShapeNew(ground, static_cast<int>(vertices.size()), vertices.data(),
                               cpTransformIdentity, 0),
                tile);
        }
        // Done after the last tile, since the rebuild covers only the shapes already in the tree.
        // The soldiers' shapes go into the separate dynamic index.
        cpBBTreeOptimize(space_->staticShapes);
        for (SoldierHostController* soldier : soldiers) {
            cpBody* from = soldier->getBody();
            cpBody* body = cpSpaceAddBody(space_, cpBodyNew(cpBodyGetMass(from), cpBodyGetMoment(from)));
            // Set before the shapes are added, because adding a shape computes its bounding box
            // from the body's current transform.
            cpBodySetPosition(body, cpBodyGetPosition(from));
            std::vector<cpVect> vertices;
            cpShape* box = soldier->getBoxShape();
            for (int k = 0; k < cpPolyShapeGetCount(box); ++k) vertices.push_back(cpPolyShapeGetVert(box, k));
            add(cpPolyShapeNew(body, static_cast<int>(vertices.size()), vertices.data(), cpTransformIdentity,
                               0),
                box);
            cpShape* head = soldier->getHeadShape();
            add(cpCircleShapeNew(body, cpCircleShapeGetRadius(head), cpCircleShapeGetOffset(head)), head);
            bodies_.push_back(body);
        }
    }
    // Shapes go before the bodies they point to, and both before the space. The static body
    // belongs to the space and is not freed separately.
    ~PlainWorld() {
        for (cpShape* shape : shapes_) {
            cpSpaceRemoveShape(space_, shape);
            cpShapeFree(shape);
        }
        for (cpBody* body : bodies_) {
            cpSpaceRemoveBody(space_, body);
            cpBodyFree(body);
        }
        cpSpaceFree(space_);
    }
    PlainWorld(const PlainWorld&) = delete;
    PlainWorld& operator=(const PlainWorld&) = delete;

    // Steers each body towards its target, steps the space and runs the queries. targets needs at
    // least one entry per body, in the same order as the soldiers given to the constructor.
    int frame(int index, const std::vector<cpVect>& targets) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            const cpVect to = cpvsub(targets[i], cpBodyGetPosition(bodies_[i]));
            // Moves the velocity 15% of the way towards 160 units a second in the target's
            // direction, so a resting body gets 24 in the first frame before gravity. The small
            // upward offset gives a body exactly on its target a direction instead of a zero
            // vector. Setting a velocity also wakes a sleeping body.
            cpBodySetVelocity(bodies_[i],
                              cpvlerp(cpBodyGetVelocity(bodies_[i]),
                                      cpvmult(cpvnormalize(cpvadd(to, cpv(0, 1e-3))), 160), 0.15));
        }
        // The constant that sets the solver's iterations also sets the number of substeps here;
        // together they add up to one frame of 1/60 second.
        for (int i = 0; i < PhysicsManager::kIterations; ++i)
            cpSpaceStep(space_, static_cast<double>(kFrame) / PhysicsManager::kIterations);
        return sightLines(chipmunkQuery, space_, bodies_, index, kQueriesPerFrame);
    }

  private:
    // Copies what decides collisions and query results, so both spaces filter alike, and records
    // the shape for the destructor to free.
    void add(cpShape* copy, cpShape* from) {
        cpShapeSetCollisionType(copy, cpShapeGetCollisionType(from));
        cpShapeSetFilter(copy, cpShapeGetFilter(from));
        cpShapeSetElasticity(copy, cpShapeGetElasticity(from));
        cpShapeSetFriction(copy, cpShapeGetFriction(from));
        cpSpaceAddShape(space_, copy);
        shapes_.push_back(copy);
    }
    cpSpace* space_ = nullptr;
    // In the order of the soldiers, so that index i matches targets[i].
    std::vector<cpBody*> bodies_;
    std::vector<cpShape*> shapes_;
};

// Each load includes the one before it: the drawn variant is also under fire.
enum class Load { Rifles, UnderFire, UnderFireDrawn };

constexpr int kFlamethrowers = 2;
// Used as 60 / kBlastsPerSecond in whole numbers, so it must divide 60 evenly for the rate to hold
// and must not exceed 60, where the interval would become 0.
constexpr int kBlastsPerSecond = 10;
constexpr int kGasClouds = 4;
constexpr int kViewWidth = 480;
constexpr int kViewHeight = 320;

int activeGasClouds(const EffectsManager& effects) {
    int n = 0;
    // The array also holds clouds that have ended, so its size would not give the number at work.
    for (eng::Ref* cloud : *effects.getGasClouds()) n += static_cast<GasCloud*>(cloud)->isActive() ? 1 : 0;
    return n;
}

// The off-screen view the drawn variant renders into, and its sheets.
class OffscreenView {
  public:
    OffscreenView() {
        renderer_ = eng::SdlRenderer::createOffscreen(kViewWidth, kViewHeight);
        // Without a renderer nothing else is set up; ready() reports it and the destructor then
        // has nothing to undo.
        if (!renderer_) return;
        eng::GLView* glView = eng::GLView::sharedGLView();
        glView->setFrameSize(kViewWidth, kViewHeight);
        // Design and frame size are equal, so one design point is one pixel.
        glView->setDesignResolutionSize(kViewWidth, kViewHeight, eng::ResolutionPolicy::ExactFit);
        eng::Director::sharedDirector()->setRenderer(renderer_.get());
        eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile("menuTexture.plist");
        frames->addSpriteFramesWithFile("partsTexture.plist");
    }
    ~OffscreenView() {
        if (!renderer_) return;
        // The caches are emptied while the renderer still exists, because SDL textures belong to
        // the renderer that made them.
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
    }
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    void draw(cpVect centre) {
        // Shifts the world so that centre lands in the middle of the view: a soldier at (1000,
        // 500) puts the layer at (240 - 1000, 160 - 500) = (-760, -340).
        worldLayer->setPosition(eng::Point(kViewWidth / 2.0f - static_cast<float>(centre.x),
                                           kViewHeight / 2.0f - static_cast<float>(centre.y)));
        renderer_->beginFrame();
        worldLayer->visit(renderer_.get());
        renderer_->endFrame();
    }

  private:
    std::unique_ptr<eng::SdlRenderer> renderer_;
};

// Builds a match and a plain copy of it, warms both up, then times one frame of each per
// iteration. The loads share this one path: effects is null for rifles alone and offscreen is null
// unless drawing, and the later steps test these pointers.
void runArmedMatch(benchmark::State& state, Load load) {
    const bool underFire = load != Load::Rifles;
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
    // Declared before the match and so destroyed after it, which keeps the renderer and caches in
    // place while the match's nodes are torn down.
    std::unique_ptr<OffscreenView> offscreen;
    if (load == Load::UnderFireDrawn) {
        offscreen = std::make_unique<OffscreenView>();
        if (!offscreen->ready()) {
            state.SkipWithError("no renderer");
            return;
        }
    }
    // A fixed seed, so that each run starts from the same random sequence.
    Random::seed(3);
    Match match;
    match.createLayers();
    PhysicsManager* physics = &match.createPhysics();
    MapManager* map = &match.createMap(kLargestMap);
    // At least one spawn point is needed, because their number is used as a divisor below.
    if (!map->isLoaded() || !map->getPlayerSpawnPoints() || map->getPlayerSpawnPoints()->count() == 0) {
        state.SkipWithError("map missing");
        return;
    }
    SoldierManager& soldierManager = match.createSoldiers();
    ProjectileManager& projectiles = match.createProjectiles();
    projectiles.addBodyShapeSprite();
    WeaponManager& weaponManager = match.createWeapons();
    EffectsManager* effects = underFire ? match.createEffects() : nullptr;
    std::vector<cpVect> points;
    for (eng::Ref* object : *map->getPlayerSpawnPoints())
        points.push_back(MapManager::objectLocation(static_cast<eng::Dictionary*>(object)));

    // The local soldier and eleven more of his kind, each with a rifle.
    std::vector<eng::RefPtr<SoldierView>> views;
    // Index 0 is the local soldier, which the match made; the loop adds only the others, and the
    // teardown leaves him out in the same way.
    std::vector<eng::RefPtr<SoldierHostController>> soldiers{eng::RefPtr<SoldierHostController>(hostSoldier)};
    for (int i = 1; i < kSoldiers; ++i) {
        soldiers.emplace_back(SoldierHostController::create());
        soldiers.back()->addBodyShape();
        // Drawn as the local one is, so the rifle's muzzle is where he holds it.
        views.emplace_back(SoldierView::create());
        worldLayer->addChild(views.back().get(), 3);
        soldiers.back()->setSoldierView(views.back().get());
    }
    std::vector<SoldierHostController*> plainSoldiers;
    std::vector<cpBody*> bodies;
    for (size_t i = 0; i < soldiers.size(); ++i) {
        SoldierHostController* soldier = soldiers[i].get();
        // Wraps round when there are fewer points than soldiers: with 8 points, soldiers 0 and 8
        // start at the same place.
        cpBodySetPosition(soldier->getBody(), points[i % points.size()]);
        soldier->setPeerID(std::to_string(i));
        // The first two soldiers, the local one among them.
        const bool flamethrower = underFire && static_cast<int>(i) < kFlamethrowers;
        soldier->addWeapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(
            flamethrower ? ItemType::Flame : ItemType::Ak47));
        // Twelve soldiers 30 degrees apart cover the full circle.
        soldier->setFireAngle(static_cast<float>(i * 30));
        plainSoldiers.push_back(soldier);
        bodies.push_back(soldier->getBody());
    }
    // Built after the soldiers are placed and before the first step, so both worlds start from the
    // same positions.
    PlainWorld plain(space, plainSoldiers);
    std::vector<cpVect> targets(soldiers.size());

    int shots = 0;
    // The address of shots serves as the observer's key. The callback writes to this local
    // variable, so it must be removed before the function returns.
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(&shots, "WeaponFired",
                                                                     [&shots](eng::Ref*) { ++shots; });
    double gameTime = 0, plainTime = 0;
    long inFlight = 0;
    long gasActive = 0, flamesActive = 0, blasts = 0;
    double drawTime = 0;
    int frame = 0, measured = 0;
    // One game frame: move and fire every soldier, keep the effects going, step the managers, then
    // run the extra queries. It also fills targets, which the plain world reads, so it must run
    // before plain.frame.
    auto gameFrame = [&](int n) {
        for (size_t i = 0; i < soldiers.size(); ++i) {
            SoldierHostController* soldier = soldiers[i].get();
            // Each soldier moves on to the next spawn point every 240 frames, or 4 seconds,
            // whether or not he has arrived.
            targets[i] = points[(i + static_cast<size_t>(n / 240)) % points.size()];
            const cpVect to = cpvsub(targets[i], soldier->getBodyPosition());
            // The stick's length grows with the distance and is capped at 1: 50 units away gives
            // 0.5, and 100 or more gives full tilt.
            const cpVect stick = cpvclamp(cpvmult(to, 1.0 / 100), 1);
            soldier->updateStep(kFrame, cpvmult(stick, 40), stick, static_cast<float>(stick.x));
            // Turns 3 degrees a frame, a full circle in 120 frames, so the shots sweep in every
            // direction.
            soldier->setFireAngle(static_cast<float>((n * 3 + static_cast<int>(i) * 30) % 360));
            // Refilled before each shot, so the firing does not stop for lack of ammunition.
            if (Weapon* gun = soldier->getPrimaryWeapon()) gun->setAmmo(900);
            soldier->fire(kFrame);
        }
        if (effects) {
            // The view follows the local soldier so the blasts and clouds near him are made.
            const cpVect centre = soldiers[0]->getBodyPosition();
            centerPoint = eng::Point(static_cast<float>(centre.x), static_cast<float>(centre.y));
            screenSize = eng::Size(kViewWidth, kViewHeight);
            // Scatters the blasts repeatably within 150 units across and 100 up or down: frame 6
            // gives (18 - 150, 174 - 100) = (-132, 74).
            const cpVect around = cpv((n * 53) % 300 - 150, (n * 29) % 200 - 100);
            // True every sixth frame. The explosion is requested only then, and only those that
            // addExplosionAt reports as made are counted.
            if (n % (60 / kBlastsPerSecond) == 0 &&
                effects->addExplosionAt(cpvadd(centre, around), 1.0f, "", toInt(ItemType::FragNade), false))
                ++blasts;
            // Adds only as many clouds as are lacking, at offsets -90, -30, 30 and 90. With three
            // still active, the one new cloud goes to 90.
            for (int k = activeGasClouds(*effects); k < kGasClouds; ++k)
                effects->addGasCloudAt(cpvadd(centre, cpv(k * 60 - 90, 20)), 1.0f, "",
                                       toInt(ItemType::GasNade));
            for (const auto& soldier : soldiers) {
                soldier->setHP(100);
                soldier->setIsDead(false);
            }
        }
        physics->updateStep(kFrame);
        if (effects) effects->updateStep(kFrame);
        projectiles.updateStep(kFrame);
        weaponManager.updateStep(kFrame);
        soldierManager.updateStep(kFrame);
        int active = 0;
        for (const auto& bullet : projectiles.getBullets()) active += bullet->getActive() ? 1 : 0;
        // Each active bullet stands for two queries, so 30 bullets leave 140 sight lines. The
        // lower bound of 0 keeps the count valid if bullets alone exceed the total.
        sightLines(segmentQueryFirst, space, bodies, n, std::max(0, kQueriesPerFrame - 2 * active));
        return active;
    };
    for (; frame < kWarmUpFrames; ++frame) {
        gameFrame(frame);
        // The plain world warms up over the same frames, so the two stay in step.
        plain.frame(frame, targets);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    // These two also count during the warm-up; the other totals grow only in the measured loop.
    shots = 0;
    blasts = 0;
    for (auto _ : state) {
        // Timed by hand because the benchmark's own figure covers both worlds, the drawing and the
        // clean-up together.
        const Clock::time_point start = Clock::now();
        inFlight += gameFrame(frame);
        const Clock::time_point middle = Clock::now();
        plain.frame(frame, targets);
        const Clock::time_point end = Clock::now();
        gameTime += microseconds(middle - start);
        plainTime += microseconds(end - middle);
        // Counted after the second time stamp, so the tallying is in neither world's time.
        if (effects) {
            gasActive += activeGasClouds(*effects);
            for (const auto& flame : projectiles.getFlames()) flamesActive += flame->isActive() ? 1 : 0;
        }
        if (offscreen) {
            const Clock::time_point drawStart = Clock::now();
            offscreen->draw(soldiers[0]->getBodyPosition());
            drawTime += microseconds(Clock::now() - drawStart);
        }
        // Releases the frame's temporary objects outside the timed spans, and stops them piling up
        // over a long run.
        eng::AutoreleasePool::sharedPool()->clear();
        ++frame;
        ++measured;
    }
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&shots);
    state.counters["game_us"] = gameTime / measured;
    state.counters["plain_us"] = plainTime / measured;
    state.counters["ratio"] = plainTime > 0 ? gameTime / plainTime : 0;
    state.counters["bullets_in_flight"] = static_cast<double>(inFlight) / measured;
    state.counters["shots_per_frame"] = static_cast<double>(shots) / measured;
    if (effects) {
        // Per second of game time, not of real time: 100 blasts in 600 frames give 10.
        state.counters["blasts_per_second"] = static_cast<double>(blasts) * 60 / measured;
        state.counters["gas_clouds"] = static_cast<double>(gasActive) / measured;
        state.counters["flames_in_flight"] = static_cast<double>(flamesActive) / measured;
    }
    if (offscreen) state.counters["draw_us"] = drawTime / measured;
    // The extra soldiers are taken apart while the match, its space and its layers still exist.
    // Their views are detached first, then removed from the world layer below.
    for (size_t i = 1; i < soldiers.size(); ++i) {
        soldiers[i]->setSoldierView(nullptr);
        soldiers[i]->removeAllWeapons();
        soldiers[i]->removeBodyShape();
    }
    soldiers.clear();
    for (const auto& view : views) view->removeFromParentAndCleanup(true);
    weaponManager.removeAllWeaponsFromSpace();
    // Lets go of the last temporary objects before the match itself is destroyed.
    eng::AutoreleasePool::sharedPool()->clear();
}

}  // namespace

// The base load: twelve rifles, with no effects manager made.
static void BM_ArmedMatchStepBesidePlainChipmunk(benchmark::State& state) {
    runArmedMatch(state, Load::Rifles);
}
BENCHMARK(BM_ArmedMatchStepBesidePlainChipmunk)->Unit(benchmark::kMicrosecond);

static void BM_ArmedMatchStepUnderFireBesidePlainChipmunk(benchmark::State& state) {
    runArmedMatch(state, Load::UnderFire);
}
BENCHMARK(BM_ArmedMatchStepUnderFireBesidePlainChipmunk)->Unit(benchmark::kMicrosecond);

// Drawing has its own counter, draw_us, and is left out of game_us and the ratio, so those stay
// comparable with the undrawn variant.
static void BM_ArmedMatchUnderFireDrawnOffscreen(benchmark::State& state) {
    runArmedMatch(state, Load::UnderFireDrawn);
}
BENCHMARK(BM_ArmedMatchUnderFireDrawnOffscreen)->Unit(benchmark::kMicrosecond);
