// A survival frame with the drone pools at their fullest beside a plain
// Chipmunk step of the same bodies: on the survival map ("survival_new.tmx")
// all five hawks, three worms and five humanoid drones are in play, hunting
// the local soldier, who holds a rifle's trigger, while the drill sergeant
// (a code-driven soldier with two uzis) follows him and fires at the nearest
// drone. The frame runs as the stage runs it: the local soldier, the
// sergeant, the physics, the effects, the projectiles, the world weapons, the
// soldier manager, then the enemy manager with one re-targeted drone of each
// kind. Drones and soldiers are healed every frame (and a drone that died
// anyway is brought back), so the pools stay full and the load stays the same.
//
// The second benchmark runs the survival stage itself (its rounds, its
// sergeant, the HUD, radar and network pump) with the pools kept full the
// same way and the local soldier firing through the joypad; the third is the
// busy frame: the same stage with twelve soldiers firing and blasts going
// off, stepped and drawn off screen.
//
// The plain program steps the same tiles and bodies in a space with its
// static tree optimised once and the game's sleep thresholds, and asks the
// segment queries the game asked that frame (the same segments and filters)
// straight through Chipmunk.
//
// Counters: the microseconds of each world's frame, their ratio (game /
// plain), the drones in play and attacking, the bullets in flight, the shots
// a frame and the player's and the sergeant's shots a second.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "modes/EnemyManager.h"
#include "modes/HawkDrone.h"
#include "modes/HumanoidDrone.h"
#include "modes/SurvivalStage.h"
#include "modes/WormDrone.h"
#include "modes/screens/HUD.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/Helpers.h"
#include "shell/NotificationPayloads.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierCore.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/DroneGlobals.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/EffectsManager.h"
#include "world/match/Match.h"
#include "world/match/ProjectileManager.h"
#include "world/match/Tracer.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr const char* kSurvivalMap = "survival_new.tmx";
constexpr float kFrame = 1.0f / 60;
// Two seconds of play, in which the bodies settle and the drones find their targets before
// anything is counted.
constexpr int kWarmUpFrames = 120;

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Callback for cpSpaceEachShape, which keeps the space locked while it runs, so it only gathers
// the static shapes; the copying happens afterwards.
void collectTile(cpShape* shape, void* data) {
    if (cpBodyGetType(cpShapeGetBody(shape)) == CP_BODY_TYPE_STATIC)
        static_cast<std::vector<cpShape*>*>(data)->push_back(shape);
}

// The same tiles and moving bodies in a plain space, and the game's segment
// queries of the frame.
class PlainWorld {
  public:
    // Every static shape of the game's space is copied as a polygon, so the map's tiles must be
    // polygon shapes.
    explicit PlainWorld(cpSpace* game) : game_(game) {
        space_ = cpSpaceNew();
        cpSpaceSetIterations(space_, PhysicsManager::kIterations);
        cpSpaceSetGravity(space_, cpv(0, SoldierCore::kLocalRules.walkGravity));
        cpSpaceSetSleepTimeThreshold(space_, PhysicsManager::kSleepTime);
        cpSpaceSetIdleSpeedThreshold(space_, PhysicsManager::kIdleSpeed);
        std::vector<cpShape*> tiles;
        cpSpaceEachShape(game, collectTile, &tiles);
        for (cpShape* tile : tiles) addPoly(cpSpaceGetStaticBody(space_), tile);
        // Static shapes never move, so one optimisation of the tree after the last tile holds for
        // the whole run.
        cpBBTreeOptimize(space_->staticShapes);
        // From here on each segment query the game asks is recorded, to be repeated by the next
        // frame(). The callback holds this object's address, so the destructor has to take it off
        // again.
        PhysicsManager::of(game)->setSegmentQueryWatch(
            [this](cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter) {
                queries_.push_back({a, b, radius, filter});
            });
    }
    // The watch goes first. The manager is looked up anew and may be absent, as runSurvivalStage
    // releases its stage before this object. Then shapes go before the bodies they hang on, and
    // both before the space.
    ~PlainWorld() {
        if (PhysicsManager* owner = PhysicsManager::of(game_)) owner->setSegmentQueryWatch(nullptr);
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
    // A copy would free the same shapes twice, and the recorded callback would still point at the
    // first object.
    PlainWorld(const PlainWorld&) = delete;
    PlainWorld& operator=(const PlainWorld&) = delete;

    // A copy of a game body with its polygon and circle shapes.
    void addBody(cpBody* from, std::initializer_list<cpShape*> polys,
                 std::initializer_list<cpShape*> circles) {
        // Mass, moment and position come from the game body at the time of the call; later
        // movement is followed by steering in frame().
        cpBody* body = cpSpaceAddBody(space_, cpBodyNew(cpBodyGetMass(from), cpBodyGetMoment(from)));
        cpBodySetPosition(body, cpBodyGetPosition(from));
        for (cpShape* poly : polys) addPoly(body, poly);
        for (cpShape* circle : circles)
            add(cpCircleShapeNew(body, cpCircleShapeGetRadius(circle), cpCircleShapeGetOffset(circle)),
                circle);
        // The two lists are parallel: entry i of one is the twin of entry i of the other. The game
        // body is not owned and has to live as long as frame() is called.
        bodies_.push_back(body);
        sources_.push_back(from);
    }

    // The bodies are steered to where their game twins are going.
    void frame() {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            // The wanted velocity is 160 units a second towards the twin, approached by 15% a
            // frame: a resting body whose twin is far to the right starts at about 24. The tiny
            // offset gives a direction even when both are at the same spot. Steering by velocity,
            // not by setting positions, leaves the collisions to be solved.
            const cpVect to = cpvsub(cpBodyGetPosition(sources_[i]), cpBodyGetPosition(bodies_[i]));
            cpBodySetVelocity(bodies_[i],
                              cpvlerp(cpBodyGetVelocity(bodies_[i]),
                                      cpvmult(cpvnormalize(cpvadd(to, cpv(0, 1e-3))), 160), 0.15));
        }
        // One frame is split into kIterations equal steps, which together advance the space by
        // kFrame.
        for (int i = 0; i < PhysicsManager::kIterations; ++i)
            cpSpaceStep(space_, static_cast<double>(kFrame) / PhysicsManager::kIterations);
        // Asked after the steps, against the plain world's own shapes. Summing the hits also gives
        // the results a use, so the queries cannot be optimised away.
        for (const Query& q : queries_) {
            cpSegmentQueryInfo info;
            hits_ += cpSpaceSegmentQueryFirst(space_, q.a, q.b, q.radius, q.filter, &info) ? 1 : 0;
        }
        asked_ += static_cast<long>(queries_.size());
        // Each recorded query is repeated once; without this the list would grow and every frame
        // would cost more than the last.
        queries_.clear();
    }
    // Queries asked (by the game, then here) and hit here.
    long getAsked() const { return asked_; }
    long getHits() const { return hits_; }
    // The warm-up's queries are not counted.
    void resetCounts() { asked_ = hits_ = 0; }

  private:
    struct Query {
        cpVect a, b;
        cpFloat radius;
        cpShapeFilter filter;
    };
    // The vertices are in the body's own coordinates, so they are passed on with the identity
    // transform.
    void addPoly(cpBody* body, cpShape* from) {
        std::vector<cpVect> vertices;
        for (int k = 0; k < cpPolyShapeGetCount(from); ++k) vertices.push_back(cpPolyShapeGetVert(from, k));
        add(cpPolyShapeNew(body, static_cast<int>(vertices.size()), vertices.data(), cpTransformIdentity, 0),
            from);
    }
    // The filter is copied so that the repeated queries and the collisions skip the same pairs as
    // in the game. Shapes added here are owned through shapes_ and freed by the destructor.
    void add(cpShape* copy, cpShape* from) {
        cpShapeSetCollisionType(copy, cpShapeGetCollisionType(from));
        cpShapeSetFilter(copy, cpShapeGetFilter(from));
        cpShapeSetElasticity(copy, cpShapeGetElasticity(from));
        cpShapeSetFriction(copy, cpShapeGetFriction(from));
        cpSpaceAddShape(space_, copy);
        shapes_.push_back(copy);
    }
    cpSpace* game_;
    cpSpace* space_ = nullptr;
    std::vector<cpBody*> bodies_;
    std::vector<cpBody*> sources_;
    std::vector<cpShape*> shapes_;
    std::vector<Query> queries_;
    long asked_ = 0, hits_ = 0;
};

// Degrees in the engine's clockwise convention.
float aimAt(cpVect from, cpVect to) {
    // atan2 counts counter-clockwise, so the sign is turned and negative results get a full turn
    // added: a target straight up gives 90, then -90, then 270, and one straight down gives 90.
    const float a = -static_cast<float>(std::atan2(to.y - from.y, to.x - from.x)) * kDegreesPerRadian;
    return a < 0 ? a + 360 : a;
}

// The sergeant: near the player, guns on the nearest drone.
void steerSergeant(SoldierAIController& sarge, cpVect player) {
    const cpVect at = sarge.getBodyPosition();
    // He aims for a place 120 to the left of the player and 40 above, and stands still once within
    // 100 of it, so he does not jitter around the exact spot. The jet pack is used only when that
    // place is more than 40 higher and he has power left.
    const cpVect d = cpvsub(cpvadd(player, cpv(-120, 40)), at);
    const bool far = cpvlength(d) > 100;
    sarge.setMove(far);
    sarge.setThrust(far && d.y > 40 && sarge.hasPower());
    sarge.setJoyOffset(far ? cpvnormalize(d) : cpvzero);
    Enemy* nearest = nullptr;
    double best = INFINITY;
    for (size_t i = 0; i < activeEnemies->count(); ++i) {
        auto* drone = dynamic_cast<Enemy*>(activeEnemies->objectAtIndex(i));
        // An entry that is no Enemy gets an infinite distance and can never be chosen. With no
        // drone in play the last fire angle stays.
        const double dist = drone ? cpvdist(drone->getBodyPosition(), at) : INFINITY;
        if (dist < best) {
            best = dist;
            nearest = drone;
        }
    }
    if (nearest) sarge.setFireAngle(aimAt(at, nearest->getBodyPosition()));
}

// Every kind's pool in play again, each drone at full health; returns how
// many drones came back into play.
int refill(EnemyManager& drones, const std::vector<cpVect>& spots, int frame) {
    int back = 0;
    // Each returning drone takes the next spot, 300 above it, and the start shifts with the frame
    // number: with 8 spots, frame 3 begins at spots[3] and goes on to spots[4]. The list must not
    // be empty, because its size is the divisor.
    auto spot = [&] { return cpvadd(spots[static_cast<size_t>(back + frame) % spots.size()], cpv(0, 300)); };
    // A null drone means the kind has none left to bring in, and the false it returns is what ends
    // the loops below.
    auto bring = [&](Enemy* drone) {
        if (!drone) return false;
        drone->setState(Enemy::State::Search);
        ++back;
        return true;
    };
    while (bring(drones.addHawkDrone(spot()))) {
    }
    while (bring(drones.addWormDrone(spot()))) {
    }
    while (bring(drones.addHumanoidDrone(spot()))) {
    }
    for (size_t i = 0; i < activeEnemies->count(); ++i) {
        auto* drone = dynamic_cast<Enemy*>(activeEnemies->objectAtIndex(i));
        // The kind decides the full health; whatever is neither hawk nor worm is taken as
        // humanoid.
        if (dynamic_cast<HawkDrone*>(drone))
            drone->setHP(HawkDrone::kHP);
        else if (dynamic_cast<WormDrone*>(drone))
            drone->setHP(WormDrone::kHP);
        else if (drone)
            drone->setHP(HumanoidDrone::kHP);
    }
    return back;
}

// The player, the sergeant and every drone's body, copied into the plain world.
void copyBodies(PlainWorld& plain, SoldierController& player, SoldierController& sarge) {
    plain.addBody(player.getBody(), {player.getBoxShape()}, {player.getHeadShape()});
    plain.addBody(sarge.getBody(), {sarge.getBoxShape()}, {sarge.getHeadShape()});
    // Goes through allEnemies and not activeEnemies, so the plain world also holds drones that
    // happen to be out of play now and may come back later.
    for (size_t i = 0; i < allEnemies->count(); ++i) {
        auto* drone = allEnemies->objectAtIndex(i);
        if (auto* hawk = dynamic_cast<HawkDrone*>(drone))
            plain.addBody(hawk->getBody(), {}, {hawk->getShape()});
        if (auto* worm = dynamic_cast<WormDrone*>(drone))
            plain.addBody(worm->getBody(), {worm->getShape()}, {});
        if (auto* robot = dynamic_cast<HumanoidDrone*>(drone)) {
            // A humanoid drone has its body in the soldier it drives, so it is copied like the
            // player, with a box and a head.
            SoldierAIController* body = robot->getSoldier();
            plain.addBody(body->getBody(), {body->getBoxShape()}, {body->getHeadShape()});
        }
    }
}

// What both benchmarks count.
struct Tally {
    int shots = 0, playerShots = 0, sargeShots = 0;
    // Sums over the measured frames; report() divides them into averages per frame.
    long inFlight = 0, inPlay = 0, attacking = 0, revived = 0;
    double gameTime = 0, plainTime = 0;
    int measured = 0;

    // Called after the warm-up, so earlier shots are left out. The observer is registered under
    // this object's address, so it has to be removed before the tally goes out of scope.
    void listen() {
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, "WeaponFired", [this](eng::Ref* o) {
                ++shots;
                // Every shot counts towards the total, even one whose payload cannot be read; the
                // names sort out the player's and the sergeant's.
                const auto fired = FirePayload::fromArray(o);
                if (fired && fired->shooter == "p1") ++playerShots;
                if (fired && fired->shooter == "S") ++sargeShots;
            });
    }
    // Called once per measured frame, outside the timed spans, so walking the bullets and drones
    // adds nothing to the game's time.
    void frameDone(const ProjectileManager& projectiles) {
        for (const auto& bullet : projectiles.getBullets()) inFlight += bullet->getActive() ? 1 : 0;
        inPlay += static_cast<long>(activeEnemies->count());
        for (size_t i = 0; i < activeEnemies->count(); ++i)
            if (auto* drone = dynamic_cast<Enemy*>(activeEnemies->objectAtIndex(i)))
                attacking += drone->getState() == Enemy::State::Attack ? 1 : 0;
        ++measured;
    }
    // Needs at least one measured frame, as nearly everything is divided by their number. Rates
    // per second assume 60 frames a second: 30 shots in 120 frames are 15 a second.
    void report(benchmark::State& state, const PlainWorld& plain) const {
        state.counters["queries_per_frame"] = static_cast<double>(plain.getAsked()) / measured;
        state.counters["game_us"] = gameTime / measured;
        state.counters["plain_us"] = plainTime / measured;
        state.counters["ratio"] = plainTime > 0 ? gameTime / plainTime : 0;
        state.counters["drones_in_play"] = static_cast<double>(inPlay) / measured;
        state.counters["drones_attacking"] = static_cast<double>(attacking) / measured;
        state.counters["revived_per_second"] = static_cast<double>(revived) * 60 / measured;
        state.counters["bullets_in_flight"] = static_cast<double>(inFlight) / measured;
        state.counters["shots_per_frame"] = static_cast<double>(shots) / measured;
        state.counters["player_shots_per_second"] = static_cast<double>(playerShots) * 60 / measured;
        state.counters["sarge_shots_per_second"] = static_cast<double>(sargeShots) * 60 / measured;
    }
};

// The stage with its rounds open from the first frame.
class RoundsStage : public SurvivalStage {
  public:
    static RoundsStage* create() { return eng::createObject<RoundsStage>(); }
    // Sets the inherited step straight to the rounds, so the frames measured are not those of the
    // lessons before them.
    void startRounds() { lessonStep_ = kRoundsStep; }
};

// The busy frame's view: 960 x 640 off screen at the match's design size.
constexpr int kBusyWidth = 960;
constexpr int kBusyHeight = 640;
// Counts everyone: the player, the sergeant and ten from Crowd.
constexpr int kBusySoldiers = 12;
// Turned into a frame interval by whole-number division, 60 / 10 = 6, so a value that does not
// divide 60 would give a different rate.
constexpr int kBusyBlastsPerSecond = 10;

class BusyView {
  public:
    // Has to be built before the stage, which needs the sprite frames and the screen size set
    // here. Without a renderer nothing else is touched, and the destructor then has nothing to
    // undo.
    BusyView() {
        renderer_ = eng::SdlRenderer::createOffscreen(kBusyWidth, kBusyHeight);
        if (!renderer_) return;
        eng::GLView* view = eng::GLView::sharedGLView();
        view->setFrameSize(kBusyWidth, kBusyHeight);
        // The design size is half the frame in both directions, so one point covers 2 x 2 pixels.
        view->setDesignResolutionSize(480, 320, eng::ResolutionPolicy::FixedHeight);
        eng::Director* director = eng::Director::sharedDirector();
        director->setContentScaleFactor(1);
        director->setRenderer(renderer_.get());
        screenSize = director->getWinSize();
        eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile("menuTexture.plist");
        frames->addSpriteFramesWithFile("partsTexture.plist");
    }
    // The director forgets the renderer before it is destroyed, and the cached frames and textures
    // go while it still exists.
    ~BusyView() {
        if (!renderer_) return;
        eng::Director::sharedDirector()->setRenderer(nullptr);
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
    }
    BusyView(const BusyView&) = delete;
    BusyView& operator=(const BusyView&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    void draw(eng::Node* scene) {
        renderer_->beginFrame();
        scene->visit(renderer_.get());
        renderer_->endFrame();
    }
    eng::SdlRenderer& renderer() { return *renderer_; }

  private:
    std::unique_ptr<eng::SdlRenderer> renderer_;
};

// More soldiers of the local kind, each with a rifle, firing as they run
// between the drop points.
class Crowd {
  public:
    void add(int count, const std::vector<cpVect>& spots) {
        WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
        for (int i = 0; i < count; ++i) {
            eng::RefPtr<SoldierHostController> soldier(SoldierHostController::create());
            soldier->addBodyShape();
            eng::RefPtr<SoldierView> view(SoldierView::create());
            worldLayer->addChild(view.get(), 3);
            soldier->setSoldierView(view.get());
            // The ids c0, c1 and so on differ from the player's and the sergeant's, so the crowd's
            // shots show up only in the total.
            soldier->setPeerID("c" + std::to_string(i));
            soldier->setCannotDie(true);
            cpBodySetPosition(soldier->getBody(), spots[static_cast<size_t>(i) % spots.size()]);
            soldier->addWeapon(factory->createWeaponFromAmmoType(ItemType::Ak47));
            // Soldiers and views are both kept by reference, because clear() has to take them
            // apart in a set order later.
            soldiers_.push_back(soldier);
            views_.push_back(view);
        }
    }
    void step(int n, const std::vector<cpVect>& spots) {
        for (size_t i = 0; i < soldiers_.size(); ++i) {
            SoldierHostController* soldier = soldiers_[i].get();
            // Everyone heads for a new spot every 240 frames, or 4 seconds, and neighbours in the
            // list head for neighbouring spots, which spreads the crowd over the map.
            const cpVect goal = spots[(i + static_cast<size_t>(n / 240)) % spots.size()];
            // The stick is proportional to the distance up to 100 units: 50 away gives half a
            // push, 100 or more a full one.
            const cpVect stick = cpvclamp(cpvmult(cpvsub(goal, soldier->getBodyPosition()), 1.0 / 100), 1);
            soldier->updateStep(kFrame, cpvmult(stick, 40), stick, static_cast<float>(stick.x));
            // The guns turn 3 degrees a frame, a full circle in 120 frames, and start 30 degrees
            // apart, so the bullets go in all directions.
            soldier->setFireAngle(static_cast<float>((n * 3 + static_cast<int>(i) * 30) % 360));
            // Refilled every frame so that an empty magazine never interrupts the fire and changes
            // the load.
            if (Weapon* gun = soldier->getPrimaryWeapon()) gun->setAmmo(900);
            soldier->fire(kFrame);
            soldier->setHP(100);
            soldier->setIsDead(false);
        }
    }
    void copyInto(PlainWorld& plain) const {
        for (const auto& soldier : soldiers_)
            plain.addBody(soldier->getBody(), {soldier->getBoxShape()}, {soldier->getHeadShape()});
    }
    // View, weapons and body shapes are detached while the world still stands; only then are the
    // references dropped.
    void clear() {
        for (const auto& soldier : soldiers_) {
            soldier->setSoldierView(nullptr);
            soldier->removeAllWeapons();
            soldier->removeBodyShape();
        }
        for (const auto& view : views_) view->removeFromParentAndCleanup(true);
        soldiers_.clear();
        views_.clear();
    }

  private:
    std::vector<eng::RefPtr<SoldierHostController>> soldiers_;
    std::vector<eng::RefPtr<SoldierView>> views_;
};

// Works on its own copy, as nth_element reorders the values. An even count gives the upper middle
// one, an empty list 0.
double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void runSurvivalStage(benchmark::State& state, bool busy) {
    // Declared first, so the renderer and its textures outlive the stage that is drawn with them.
    std::unique_ptr<BusyView> view;
    if (busy) {
        view = std::make_unique<BusyView>();
        if (!view->ready()) {
            state.SkipWithError("no renderer");
            return;
        }
    }
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
    char pattern[] = "/tmp/kv2-survival-bench-XXXXXX";
    // If no folder could be made the name stays empty, and the removal at the end is skipped.
    const std::string folder = ::mkdtemp(pattern) ? pattern : "";
    eng::UserDefault::setStoragePath(folder);
    gameType = kGameTypeSurvival;
    mapType = kMapTypeSurvival;
    PAUSED = false;
    // A fixed seed gives each run the same sequence of random numbers, so runs can be compared.
    Random::seed(5);
    {
        // Lives on this block's stack and is shared by pointer, so the pointer is cleared on both
        // ways out. Declared before the stage, it is also destroyed after it.
        NetworkManager network;
        NetworkManager::setSharedNetworkManager(&network);
        eng::RefPtr<RoundsStage> stage(RoundsStage::create());
        eng::RefPtr<eng::Scene> scene(eng::Scene::create());
        if (stage) scene->addChild(stage.get());
        if (!stage || !hostSoldier || !stage->getSarge()) {
            state.SkipWithError("no survival stage");
            NetworkManager::setSharedNetworkManager(nullptr);
            return;
        }
        stage->startRounds();
        SoldierHostController* player = hostSoldier;
        player->setPeerID("p1");
        player->setCannotDie(true);
        player->addWeapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47));
        EnemyManager& drones = *stage->getEnemyManager();
        std::vector<cpVect> spots;
        // Eight spots at height 1100, from x = 300 to x = 2750 in steps of 350; refill() brings
        // the drones in at 1400.
        for (int i = 0; i < 8; ++i) spots.push_back(cpv(300 + 350 * i, 1100));
        refill(drones, spots, 0);
        Crowd crowd;
        if (busy) crowd.add(kBusySoldiers - 2, spots);
        // Made once the stage has built the global space and its tiles, and after the crowd, so
        // that every soldier already has a body to copy.
        PlainWorld plain(space);
        copyBodies(plain, *player, *stage->getSarge());
        crowd.copyInto(plain);
        Joypad* pad = stage->getHud()->getJoypad();
        EffectsManager* effects = stage->getEffectsManager();
        int blasts = 0;

        Tally tally;
        auto gameFrame = [&](int n) {
            // Before the step, so that each step starts with full pools and healthy drones.
            tally.revived += refill(drones, spots, n);
            player->setHP(100);
            if (Weapon* gun = player->getPrimaryWeapon()) gun->setAmmo(900);
            // The player fires through the joypad, so the stage's own input handling is part of
            // the measured step.
            if (pad) {
                pad->setFiring(true);
                pad->setFireAngle(static_cast<float>((n * 3) % 360));
            }
            for (Weapon* gun : {stage->getSarge()->getPrimaryWeapon(), stage->getSarge()->getDualWeapon()})
                if (gun) gun->setAmmo(900);
            if (busy) {
                crowd.step(n, spots);
                // Scatters the blasts within 150 sideways and 100 up or down of the player, the
                // same way in each run: frame 6 gives (-132, 74).
                const cpVect around = cpv((n * 53) % 300 - 150, (n * 29) % 200 - 100);
                // True on every sixth frame; a blast is counted only when the effects manager
                // reports one.
                if (effects && n % (60 / kBusyBlastsPerSecond) == 0 &&
                    effects->addExplosionAt(cpvadd(player->getBodyPosition(), around), 1.0f, "",
                                            toInt(ItemType::FragNade), false))
                    ++blasts;
            }
            stage->updateStep(kFrame);
        };
        std::vector<double> frames, steps, draws;
        int frame = 0;
        // The warm-up draws as well, so first-time work of the renderer does not fall into a
        // measured frame.
        for (; frame < kWarmUpFrames; ++frame) {
            gameFrame(frame);
            plain.frame();
            if (view) view->draw(scene.get());
            eng::AutoreleasePool::sharedPool()->clear();
        }
        plain.resetCounts();
        tally.listen();
        blasts = 0;
        // The renderer counts passes from its creation, so the warm-up's share is subtracted in
        // the report.
        const unsigned long passesBefore = view ? view->renderer().getDrawPassCount() : 0;
        // The game's step, its drawing and the plain frame are timed one after another. The plain
        // frame must come after the step, since it repeats the queries that step recorded. Only
        // the step enters the ratio, as the plain world draws nothing.
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            gameFrame(frame);
            const Clock::time_point stepped = Clock::now();
            if (view) view->draw(scene.get());
            const Clock::time_point middle = Clock::now();
            plain.frame();
            const Clock::time_point end = Clock::now();
            tally.gameTime += microseconds(stepped - start);
            tally.plainTime += microseconds(end - middle);
            steps.push_back(microseconds(stepped - start));
            draws.push_back(microseconds(middle - stepped));
            frames.push_back(microseconds(middle - start));
            tally.frameDone(*stage->getProjectileManager());
            // Objects released during the frame are freed outside the timed spans, though still
            // within the time the benchmark library reports.
            eng::AutoreleasePool::sharedPool()->clear();
            ++frame;
        }
        // The tally is a local, and a shot fired after it is gone would otherwise call into dead
        // memory.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&tally);
        tally.report(state, plain);
        if (busy) {
            state.counters["frame_median_us"] = medianOf(frames);
            state.counters["step_median_us"] = medianOf(steps);
            state.counters["draw_median_us"] = medianOf(draws);
            // The goal in microseconds, put beside the medians for comparison; nothing here fails
            // when it is missed.
            state.counters["goal_us"] = 2000;
            state.counters["soldiers"] = kBusySoldiers;
            state.counters["blasts_per_second"] = static_cast<double>(blasts) * 60 / tally.measured;
            state.counters["batches"] = view->renderer().getDrawCallCount();
            // The frame's own drawing is drawn in bands on this many threads,
            // this many times a frame (each time SDL must draw or pixels are read).
            state.counters["draw_threads"] = view->renderer().getDrawThreads();
            state.counters["draw_passes_per_frame"] =
                static_cast<double>(view->renderer().getDrawPassCount() - passesBefore) /
                static_cast<double>(std::max<size_t>(1, frames.size()));
        }
        // The crowd comes apart while the world layer and the space still exist, and the player
        // gives up his weapons while the stage still stands. The pool is emptied before the
        // network manager is withdrawn, so late releases still find it.
        crowd.clear();
        scene->removeAllChildren();
        player->removeAllWeapons();
        stage = nullptr;
        eng::AutoreleasePool::sharedPool()->clear();
        NetworkManager::setSharedNetworkManager(nullptr);
    }
    gameType = 0;
    eng::UserDefault::setStoragePath("");
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

void runSurvivalFrame(benchmark::State& state) {
    eng::FileUtils::sharedFileUtils()->setResourceDirectory("sd");
    Random::seed(5);
    // Declared before everything built on it, so it is destroyed last: the plain world can still
    // take its watch off the physics manager.
    Match match;
    match.createLayers();
    PhysicsManager* physics = &match.createPhysics();
    MapManager* map = &match.createMap(kSurvivalMap);
    // Also guarantees that spots below is not empty; its first entry and the remainders by its
    // size depend on that.
    if (!map->isLoaded() || !map->getPlayerSpawnPoints() || map->getPlayerSpawnPoints()->count() == 0) {
        state.SkipWithError("map missing");
        return;
    }
    SoldierManager& soldierManager = match.createSoldiers();
    ProjectileManager& projectiles = match.createProjectiles();
    projectiles.addBodyShapeSprite();
    WeaponManager& weaponManager = match.createWeapons();
    EffectsManager* effects = match.createEffects();
    std::vector<cpVect> spots;
    for (eng::Ref* object : *map->getPlayerSpawnPoints())
        spots.push_back(MapManager::objectLocation(static_cast<eng::Dictionary*>(object)));

    SoldierHostController* player = hostSoldier;
    player->setPeerID("p1");
    cpBodySetPosition(player->getBody(), spots[0]);
    player->addWeapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47));

    eng::RefPtr<SoldierView> sargeView(SoldierView::create());
    eng::RefPtr<SoldierAIController> sarge(SoldierAIController::create());
    sarge->setSoldierView(sargeView.get());
    worldLayer->addChild(sargeView.get(), 3);
    sarge->setPeerID("S");
    sarge->setCannotDie(true);
    sarge->addBodyShape();
    // Starts at the very offset steerSergeant() keeps him at, so the warm-up is not spent catching
    // up.
    cpBodySetPosition(sarge->getBody(), cpvadd(spots[0], cpv(-120, 40)));
    WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
    sarge->addPrimaryWeapon(factory->createWeaponFromAmmoType(ItemType::Uzi));
    sarge->addDualWeapon(factory->createWeaponFromAmmoType(ItemType::Uzi));
    // Slightly different intervals keep the two guns from firing on the same frame every time.
    sarge->getPrimaryWeapon()->setFireInterval(0.24f);
    sarge->getDualWeapon()->setFireInterval(0.25f);

    // Held by pointer so that it can be destroyed by hand below, ahead of the soldiers and
    // weapons.
    auto drones = std::make_unique<EnemyManager>();
    drones->initEnemies();
    refill(*drones, spots, 0);

    PlainWorld plain(space);
    copyBodies(plain, *player, *sarge);

    Tally tally;
    auto gameFrame = [&](int n) {
        // The player changes his goal every 300 frames, or 5 seconds, and runs through the spawn
        // points in turn.
        const cpVect goal = spots[static_cast<size_t>(n / 300) % spots.size()];
        const cpVect stick = cpvclamp(cpvmult(cpvsub(goal, player->getBodyPosition()), 1.0 / 100), 1);
        // Below a tenth of a full push, which is within 10 units of the goal, he stands still.
        player->setMove(cpvlength(stick) > 0.1);
        player->updateStep(kFrame, cpvmult(stick, 40), stick, static_cast<float>(stick.x));
        player->setFireAngle(static_cast<float>((n * 3) % 360));
        player->getPrimaryWeapon()->setAmmo(900);
        player->fire(kFrame);

        steerSergeant(*sarge, player->getBodyPosition());
        for (Weapon* gun : {sarge->getPrimaryWeapon(), sarge->getDualWeapon()})
            if (gun) gun->setAmmo(900);
        sarge->fire(kFrame);
        sarge->updateStep(kFrame);

        // Soldiers set their movement first, then the physics carries it out, and effects,
        // projectiles and weapons work with the positions that result.
        physics->updateStep(kFrame);
        effects->updateStep(kFrame);
        projectiles.updateStep(kFrame);
        weaponManager.updateStep(kFrame);
        soldierManager.updateStep(kFrame);
        // After the projectiles and before the drones' step, so a drone shot down in this frame is
        // back before its manager runs.
        tally.revived += refill(*drones, spots, n);
        drones->updateStep(kFrame);
        const cpVect target = player->getBodyPosition();
        for (Enemy* drone :
             {static_cast<Enemy*>(drones->getNextHawk()), static_cast<Enemy*>(drones->getNextWorm()),
              static_cast<Enemy*>(drones->getNextHumanoid())}) {
            if (!drone) continue;
            // The target has to be set before the look, which is made for that position. One drone
            // of each kind a frame spreads the cost of looking.
            drone->setTargetPos(target);
            drone->lookForTarget();
        }
        // This player is not set as unable to die, so he is healed and marked alive after all the
        // hits of the frame have landed.
        player->setHP(100);
        player->setIsDead(false);
    };
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        gameFrame(frame);
        plain.frame();
        eng::AutoreleasePool::sharedPool()->clear();
    }
    plain.resetCounts();
    tally.listen();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        gameFrame(frame);
        const Clock::time_point middle = Clock::now();
        // Follows the game's frame because it repeats the segment queries recorded in it, and is
        // timed on its own.
        plain.frame();
        const Clock::time_point end = Clock::now();
        tally.gameTime += microseconds(middle - start);
        tally.plainTime += microseconds(end - middle);
        tally.frameDone(projectiles);
        eng::AutoreleasePool::sharedPool()->clear();
        ++frame;
    }
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&tally);
    tally.report(state, plain);

    // The drones go first, then the sergeant is stripped of view, weapons and shapes, while the
    // match they belong to is still whole. The last pool clearing frees what these steps released.
    drones.reset();
    sarge->setSoldierView(nullptr);
    sarge->removeAllWeapons();
    sarge->removeBodyShape();
    sargeView->removeFromParentAndCleanup(true);
    player->removeAllWeapons();
    weaponManager.removeAllWeaponsFromSpace();
    eng::AutoreleasePool::sharedPool()->clear();
}

}  // namespace

// The time reported by the library includes the plain frame and the counting; game_us and plain_us
// separate the two worlds.
static void BM_SurvivalFrameAtFullDronePoolsBesidePlainChipmunk(benchmark::State& state) {
    runSurvivalFrame(state);
}
BENCHMARK(BM_SurvivalFrameAtFullDronePoolsBesidePlainChipmunk)->Unit(benchmark::kMicrosecond);

static void BM_SurvivalStageFrameAtFullDronePoolsBesidePlainChipmunk(benchmark::State& state) {
    runSurvivalStage(state, false);
}
// Without the busy load no view is made, so this run steps the stage but draws nothing.
BENCHMARK(BM_SurvivalStageFrameAtFullDronePoolsBesidePlainChipmunk)->Unit(benchmark::kMicrosecond);

// The busy frame: the survival stage at full drone pools with ten more
// soldiers firing rifles (twelve with the player and the sergeant), ten blasts
// a second near the player, the HUD, stepped and drawn 960 x 640 off screen.
// The counters give the medians of the whole frame, its step and its draw
// (the goal is 2 ms a frame); game_us against plain_us is the step beside the
// plain program stepping the same bodies and asking the same queries.
static void BM_BusyMatchFrameSteppedAndDrawnOffscreen(benchmark::State& state) {
    // The busy flag adds the renderer, the crowd and the blasts to the same run, along with the
    // counters for the medians.
    runSurvivalStage(state, true);
}
BENCHMARK(BM_BusyMatchFrameSteppedAndDrawnOffscreen)->Unit(benchmark::kMicrosecond);
