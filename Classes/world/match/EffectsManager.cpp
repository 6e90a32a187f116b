/*
 * Turns match notifications into sounds, sprites, particles and hazards, and advances them in
 * updateStep. A handler unpacks its payload, drops the event if a needed field fails its check,
 * and calls the matching add method. Sparks, splatters, casings, rocks and blood share one sprite
 * or particle system per kind, while blasts and ragdolls rotate through fixed pools. Gas clouds,
 * plasma and mines get a new node that sits both in a swept list and in worldLayer, and the step
 * methods take it out of both once it has ended. Flame and gas-removal points are parked as
 * pending and used up by the next stepGasClouds.
 */
#include "world/match/EffectsManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "world/ExplosionRecord.h"
#include "world/FrameSprite.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"
#include "world/match/BodyShape.h"
#include "world/match/EffectRandom.h"
#include "world/match/EffectSound.h"
#include "world/match/Explosion.h"
#include "world/match/GasCloud.h"
#include "world/match/PlasmaBall.h"
#include "world/match/PlasmaEnergy.h"
#include "world/match/PlayerDeath.h"
#include "world/match/ProxyMine.h"

namespace {

// Margins of the view within which effects are spawned.
constexpr float kSmallEffectMargin = 25;
constexpr float kBlastMargin = 150;
// Distance from a cloud's centre within which a flame or a peer's removal point ends it. Unlike
// kChainReach it is not multiplied by a scale.
constexpr double kGasReach = 100;
constexpr double kChainReach = 135;

// Item types of the explosion records.
enum BlastType : int {
    // Used for blasts that are only seen and heard: they carry an empty owner, and applyDamage is
    // not called on them.
    kBlastHarmless = 2,
    kBlastGas = 20,
    kBlastEmpBall = 21,
    kBlastPulse = 22,
    kBlastMine = 23,
    kBlastEmpGrenade = 30,
    kBlastMortar = 32,
};

bool near(cpVect point, float margin) {
    return isOnScreen(point, margin, margin);
}

eng::Point toPoint(cpVect v) {
    return eng::Point(static_cast<float>(v.x), static_cast<float>(v.y));
}

// Payloads come from peers too: every field is checked.
std::optional<float> floatAt(const eng::Array* values, size_t index) {
    // A null array, a null element and a NaN or infinite number all end as nullopt, so a handler
    // needs one test per field and no bad number reaches a position or an angle.
    const auto* value = values ? values->objectAt<eng::Float>(index) : nullptr;
    if (!value || !std::isfinite(value->getValue())) return std::nullopt;
    return value->getValue();
}

std::optional<int> intAt(const eng::Array* values, size_t index) {
    const auto* value = values ? values->objectAt<eng::Integer>(index) : nullptr;
    if (!value) return std::nullopt;
    return value->getValue();
}

// [x, y] as integers.
std::optional<cpVect> intPoint(eng::Ref* object) {
    // The cast gives null for a null or differently typed object, and intAt turns that into
    // nullopt, so callers may pass a notification's object unchecked.
    const auto* values = dynamic_cast<eng::Array*>(object);
    const auto x = intAt(values, 0), y = intAt(values, 1);
    if (!x || !y) return std::nullopt;
    return cpv(*x, *y);
}

// Builds a system that stays active but emits nothing by itself: the duration is infinite and the
// rate is 0, so particles appear only through addParticle. If the file gives no system, a
// one-particle system takes its place, which lets the add methods use the pointer without a null
// test.
eng::RefPtr<eng::ParticleSystem> onDemandParticles(const char* file) {
    eng::RefPtr<eng::ParticleSystem> system(eng::ParticleSystem::create(file));
    if (!system) system = eng::ParticleSystem::createWithTotalParticles(1);
    system->setPositionType(eng::ParticleSystem::PositionType::Grouped);
    system->setDuration(eng::ParticleSystem::kDurationInfinity);
    system->setEmissionRate(0);
    system->resetSystem();
    return system;
}

// Without a world layer the node is simply not attached; whoever created it still has to hold it.
void addToWorld(eng::Node* node, int z) {
    if (worldLayer) worldLayer->addChild(node, z);
}

// The local soldier is compared first because it has its own global; other ids are looked up in
// the peer table. The result is null when that table does not exist, so callers must test it.
SoldierController* soldierOf(const std::string& peerId) {
    if (hostSoldier && peerId == hostSoldier->getPeerID()) return hostSoldier;
    return peerSoldiers ? peerSoldiers->objectAs<SoldierController>(peerId) : nullptr;
}

}  // namespace

EffectsManager* EffectsManager::create() {
    return eng::createObject<EffectsManager>();
}

bool EffectsManager::init() {
    if (!eng::Node::init()) return false;
    sparkSprite_ = frameSpriteOrBlank("spark_new.png");
    splatterSprite_ = frameSpriteOrBlank("splatter_new.png");
    // Both sprites are created once, hidden, and moved for every later hit, so a new spark or
    // splatter replaces the one still showing.
    for (eng::Sprite* sprite : {sparkSprite_.get(), splatterSprite_.get()}) {
        sprite->setAnchorPoint(eng::Point(0.8f, 0.5f));
        sprite->setScale(0.6f);
        sprite->setVisible(false);
        addToWorld(sprite, 4);
    }
    bloodParticles_ = onDemandParticles("Blood.plist");
    shellParticles_ = onDemandParticles("Shell.plist");
    rockParticles_ = onDemandParticles("Rock.plist");
    for (eng::ParticleSystem* system : {bloodParticles_.get(), shellParticles_.get(), rockParticles_.get()})
        addToWorld(system, 4);

    // The ragdolls are only pooled here, whereas the blasts below also join the world layer at
    // once and stay there hidden between uses.
    deaths_ = eng::Array::createWithCapacity(kDeathPoolSize);
    for (int i = 0; i < kDeathPoolSize; ++i) deaths_->addObject(PlayerDeath::create());
    explosions_ = eng::Array::createWithCapacity(kExplosionPoolSize);
    for (int i = 0; i < kExplosionPoolSize; ++i) {
        Explosion* explosion = Explosion::create();
        explosions_->addObject(explosion);
        addToWorld(explosion, 4);
    }
    // Starting at the pool size makes the first advance wrap to slot 0: the blast index runs 5, 0,
    // 1, 2, 3, 4, 0.
    nextExplosion_ = kExplosionPoolSize;
    nextDeath_ = kDeathPoolSize;
    showBlood_ = true;

    eng::NotificationCenter* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &EffectsManager::onSplatter, notification::Blood);
    centre->addObserver(this, &EffectsManager::onGroundImpact, notification::Spark);
    centre->addObserver(this, &EffectsManager::onExplosion, notification::Explosive);
    centre->addObserver(this, &EffectsManager::onExplosionRemove, notification::PeerExplosiveRemove);
    centre->addObserver(this, &EffectsManager::onExplosionNoDamage, notification::ExplosionND);
    // Local and peer deaths share one handler, which reads all it needs from the soldier passed as
    // the object.
    centre->addObserver(this, &EffectsManager::onPlayerDead, notification::PlayerDead);
    centre->addObserver(this, &EffectsManager::onPlayerDead, notification::PeerPlayerDead);
    centre->addObserver(this, &EffectsManager::weaponFired, notification::ProduceShell);
    centre->addObserver(this, &EffectsManager::onGroundHit, notification::GroundHit);
    centre->addObserver(this, &EffectsManager::onShakeScreen, notification::ShakeScreen);
    centre->addObserver(this, &EffectsManager::onHazardPos, notification::GetHazardArray);
    centre->addObserver(this, &EffectsManager::onFlameCheck, notification::FlameCheck);
    centre->addObserver(this, &EffectsManager::onGasRemove, notification::PeerGasRemove);
    return true;
}

EffectsManager::~EffectsManager() {
    // Unregistering comes first, so that no notification can reach a handler while the sprites,
    // systems and lists it uses are being torn down.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    removeAllChildren();
    // What this manager put into the world layer leaves it with the manager.
    auto detach = [](eng::Node* node) {
        if (node) node->removeFromParentAndCleanup(true);
    };
    // The nodes have to be detached while the lists still exist, since the lists are how they are
    // found. The ragdoll pool is not among them because this class never adds its ragdolls to the
    // world layer.
    for (eng::Array* list :
         {explosions_.get(), gasClouds_.items(), plasmaBalls_.items(), plasmaFields_.items(), mines_.items()})
        if (list)
            for (eng::Ref* object : *list) detach(static_cast<eng::Node*>(object));
    detach(sparkSprite_.get());
    sparkSprite_.reset();
    detach(splatterSprite_.get());
    splatterSprite_.reset();
    for (eng::RefPtr<eng::ParticleSystem>* system : {&bloodParticles_, &shellParticles_, &rockParticles_}) {
        detach(system->get());
        system->reset();
    }
    // Emptying the array before letting go of it releases the pooled objects even if someone else
    // still holds the array.
    for (eng::RefPtr<eng::Array>* list : {&deaths_, &explosions_}) {
        if (!*list) continue;
        (*list)->removeAllObjects();
        list->reset();
    }
    gasClouds_.clear();
    plasmaBalls_.clear();
    plasmaFields_.clear();
    mines_.clear();
}

// The count is a float that is lowered by one until it is no longer positive, so fractions round
// up: 2.5 gives three particles, and zero or less gives none. Speeds vary by a quarter, so 200 is
// spread by 50.
void EffectsManager::addBloodAt(cpVect position, float speed, float count) {
    if (!showBlood_ || !near(position, kSmallEffectMargin)) return;
    bloodParticles_->setSpeed(speed);
    bloodParticles_->setSpeedVar(speed * 0.25f);
    bloodParticles_->setSourcePosition(toPoint(position));
    while (count > 0) {
        bloodParticles_->addParticle();
        count -= 1;
    }
}

void EffectsManager::addSplatterAt(cpVect position, float angle) {
    if (!showBlood_ || !near(position, kSmallEffectMargin)) return;
    splatterSprite_->setPosition(toPoint(position));
    splatterSprite_->setRotation(angle);
    // Each splatter is the mirror image of the one before.
    splatterSprite_->setScaleY(-splatterSprite_->getScaleY());
    splatterSprite_->setVisible(true);
    // The splatter brings its own burst of eight blood particles. addBloodAt repeats the blood and
    // view tests, which pass again for the same position.
    addBloodAt(position, 200, 8);
    // Restarts the time that updateStep compares with 0.05 before it hides the splatter.
    splatterTimer_ = 0;
}

void EffectsManager::addSparkAt(cpVect position, float angle, const eng::Color3B& colour) {
    // Played before the view test, so an impact outside the view can still be heard. The pitch
    // falls in [0.75, 1.25).
    playEffectAt(kSoundImpact, position, 1.0f, 1 + 0.25f * randomSpread());
    if (!near(position, kSmallEffectMargin)) return;
    sparkSprite_->setPosition(toPoint(position));
    sparkSprite_->setRotation(angle);
    sparkSprite_->setVisible(true);
    sparkSprite_->setColor(colour);
}

// The spins are drawn once per call, in [-600, 600), and are shared as base values by all the
// rocks of this hit.
void EffectsManager::addGroundHitAt(cpVect position, float angle, int count) {
    if (!near(position, kSmallEffectMargin)) return;
    rockParticles_->setSourcePosition(toPoint(position));
    rockParticles_->setAngle(angle);
    rockParticles_->setStartSpin(randomSpread() * 600);
    rockParticles_->setEndSpin(randomSpread() * 600);
    for (int i = 0; i < count; ++i) rockParticles_->addParticle();
}

void EffectsManager::addShellAt(cpVect position, float angle) {
    if (!near(position, kSmallEffectMargin)) return;
    // The system is shared by all weapons, so the angle and position must be set before each
    // casing is added.
    shellParticles_->setAngle(angle);
    shellParticles_->setAngleVar(0);
    shellParticles_->setSourcePosition(toPoint(position));
    shellParticles_->setStartSpin(0);
    shellParticles_->setEndSpin(randomSpread() * 600);
    shellParticles_->addParticle();
}

// Returns null when the blast is too far from the view. In that case only the sound has happened:
// no pool slot is used, no mine is chained, and onExplosion has nothing to call applyDamage on.
Explosion* EffectsManager::addExplosionAt(cpVect position, float scale, const std::string& owner, int type,
                                          bool chain) {
    playEffectAt(kSoundExplode, position, 1.0f, 1.0f);
    if (!near(position, kBlastMargin)) return nullptr;
    // Takes the slots in turn whether or not the blast there has finished. A sixth blast within
    // the five seconds a blast lasts therefore restarts the first one at its new place.
    nextExplosion_ = nextExplosion_ + 1 >= kExplosionPoolSize ? 0 : nextExplosion_ + 1;
    auto* explosion = explosions_->objectAt<Explosion>(static_cast<size_t>(nextExplosion_));
    // The scale must be set before applyDamage runs, because that method reads it back from the
    // node to size its reach and damage.
    explosion->setScale(scale);
    explosion->reset(position, owner, type);
    if (chain) {
        // A mine set off here posts notifications that may add to the list.
        mines_.walk([&](ProxyMine* mine) {
            if (cpvdist(mine->getCentre(), position) < kChainReach * scale) mine->removeMine(false);
        });
    }
    return explosion;
}

template <class T>
void EffectsManager::addHazard(SweptArray<T>& list, T* node) {
    // The node is in both places from here on, so an ended hazard has to leave through dropHazard,
    // which undoes both.
    list.add(node);
    addToWorld(node, 4);
}

template <class T>
void EffectsManager::dropHazard(SweptArray<T>& list, T* node) {
    // The node leaves the picture at once, but while a removal hold exists its list entry is only
    // marked. That lets a walk drop the very node it is visiting.
    node->removeFromParentAndCleanup(false);
    list.remove(node);
}

// The holds belong to the caller's vector and end with it. All four lists are held together
// because stepping one kind can end another, as when a plasma ball sets off mines.
void EffectsManager::holdRemovals(std::vector<RemovalMarks::Hold>& holds) {
    holds.push_back(gasClouds_.hold());
    holds.push_back(plasmaBalls_.hold());
    holds.push_back(plasmaFields_.hold());
    holds.push_back(mines_.hold());
}

void EffectsManager::addGasCloudAt(cpVect position, float scale, const std::string& owner, int type) {
    // There is no view test here or in the other hazard methods: a hazard lives on after its start
    // and may matter later, when the view has moved.
    playEffectAt(kSoundExplode, position, 0.75f, 1.0f);
    GasCloud* cloud = GasCloud::create();
    addHazard(gasClouds_, cloud);
    cloud->setScale(scale);
    cloud->reset(position, owner, type);
}

void EffectsManager::addPlasmaBallAt(cpVect position, cpVect velocity, float scale, float lifetime,
                                     const std::string& owner, int type) {
    PlasmaBall* ball = PlasmaBall::create();
    addHazard(plasmaBalls_, ball);
    ball->setScale(scale);
    ball->reset(position, velocity, owner, type, lifetime);
}

void EffectsManager::addPlasmaField(const std::string& owner) {
    PlasmaEnergy* field = PlasmaEnergy::create();
    addHazard(plasmaFields_, field);
    // A field gets no position, only the peer id of its owner.
    field->reset(owner);
}

void EffectsManager::addProxyNade(cpVect position, const std::string& owner, int type, int id) {
    ProxyMine* mine = ProxyMine::create();
    addHazard(mines_, mine);
    // Owner and id together identify the mine; removeProxyNade later finds it by the name
    // "owner:id".
    mine->reset(position, owner, type, id);
}

void EffectsManager::removeProxyNade(const std::string& mineName) {
    mines_.walk([&](ProxyMine* mine) {
        // Skipping mines that are no longer alive keeps a repeated removal message from showing a
        // second blast for the same mine.
        if (!mine->isAlive() || mine->getMineName() != mineName) return;
        // The mine is marked, not dropped, here; the next stepMines sees that it is dead and takes
        // it out.
        mine->markDead();
        // Chaining is off, so removing one mine does not set off its neighbours.
        addExplosionAt(mine->getCentre(), 0.4f, "", kBlastHarmless, false);
    });
}

void EffectsManager::onSplatter(eng::Ref* object) {
    const auto* values = dynamic_cast<eng::Array*>(object);
    const auto x = floatAt(values, 0), y = floatAt(values, 1), angle = floatAt(values, 2);
    if (x && y && angle) addSplatterAt(cpv(*x, *y), *angle);
}

void EffectsManager::onGroundImpact(eng::Ref* object) {
    // The payload is [vx, vy, x, y, r, g, b, flag]: four floats followed by four integers.
    const auto* values = dynamic_cast<eng::Array*>(object);
    const auto vx = floatAt(values, 0), vy = floatAt(values, 1), x = floatAt(values, 2),
               y = floatAt(values, 3);
    const auto r = intAt(values, 4), g = intAt(values, 5), b = intAt(values, 6), flag = intAt(values, 7);
    if (!vx || !vy || !x || !y || !r || !g || !b || !flag) return;
    const float heading = vectorToHeading(cpv(*vx, *vy));
    // Colour parts outside the byte range are clamped, not wrapped: 300 becomes 255 and -5 becomes
    // 0.
    auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    // The spark is turned by up to 30 degrees either way, so that repeated hits from one direction
    // differ.
    addSparkAt(cpv(*x, *y), heading + randomSpread() * 30, eng::Color3B{byte(*r), byte(*g), byte(*b)});
    // Flag 0 adds three rocks thrown at the mirrored angle: a heading of 40 sends them at 140.
    if (*flag == 0) addGroundHitAt(cpv(*x, *y), 180 - heading, 3);
}

void EffectsManager::onGroundHit(eng::Ref* object) {
    const auto* values = dynamic_cast<eng::Array*>(object);
    const auto x = floatAt(values, 0), y = floatAt(values, 1), angle = floatAt(values, 2);
    if (x && y && angle) addGroundHitAt(cpv(*x, *y), *angle, 3);
}

void EffectsManager::weaponFired(eng::Ref* object) {
    auto* weapon = dynamic_cast<Weapon*>(object);
    if (!weapon) return;
    SoldierController* holder = soldierOf(weapon->getPlayerID());
    if (!holder) return;
    // The casing leaves at a right angle to the aim, on a side that depends on the facing. With a
    // fire angle of 30 the result is 60 facing right and -120 facing left.
    const float side = holder->isRight() ? 90.0f : -90.0f;
    addShellAt(weapon->getShellPoint(), -holder->getFireAngle() + side);
}

void EffectsManager::onShakeScreen(eng::Ref* object) {
    const auto* amplitude = dynamic_cast<eng::Float*>(object);
    if (!amplitude || !std::isfinite(amplitude->getValue())) return;
    // A new shake restarts the one-second window and replaces the amplitude; shakes do not add up,
    // so a weak one also cuts a strong one short.
    shakeTimer_ = 0;
    shakeAmplitude_ = amplitude->getValue();
}

void EffectsManager::onExplosionNoDamage(eng::Ref* object) {
    const auto* values = dynamic_cast<eng::Array*>(object);
    const auto x = floatAt(values, 0), y = floatAt(values, 1), scale = floatAt(values, 2);
    if (x && y && scale) addExplosionAt(cpv(*x, *y), *scale, "", kBlastHarmless, false);
}

// Picks the effect by the record's type. A type without its own case is treated as an ordinary
// damaging blast at the record's scale.
void EffectsManager::onExplosion(eng::Ref* object) {
    const std::optional<ExplosionRecord> record = ExplosionRecord::read(object);
    if (!record) return;
    const cpVect centre = record->centre;
    switch (record->type) {
        case kBlastGas:
            addGasCloudAt(centre, record->scale, record->owner, record->type);
            return;
        case kBlastEmpBall:
            addPlasmaBallAt(centre, record->velocity, record->scale, 4.0f, record->owner, record->type);
            return;
        case kBlastPulse:
            addPlasmaField(record->owner);
            return;
        case kBlastMine:
            // For a mine the record's seed serves as its id, the number a later removal message
            // must carry.
            addProxyNade(centre, record->owner, record->type, record->seed);
            return;
        case kBlastEmpGrenade:
            // The grenade shows a small harmless blast and leaves a plasma ball with a lifetime of
            // 10, against 4 for the plain ball above.
            addExplosionAt(centre, 0.4f, "", kBlastHarmless, false);
            addPlasmaBallAt(centre, record->velocity, record->scale, 10.0f, record->owner, record->type);
            return;
        case kBlastMortar:
            // The scale is fixed at 0.5 whatever the record says, which halves the damage reach
            // from 125 to 62.5 points.
            if (Explosion* blast = addExplosionAt(centre, 0.5f, record->owner, kBlastMortar, true))
                blast->applyDamage(0);
            return;
        default:
            if (Explosion* blast = addExplosionAt(centre, record->scale, record->owner, record->type, true))
                blast->applyDamage(0);
            return;
    }
}

void EffectsManager::onExplosionRemove(eng::Ref* object) {
    const auto* values = dynamic_cast<eng::Array*>(object);
    // The payload is [type, id, owner]. Types other than mines are ignored, since nothing else is
    // removed by name.
    const auto type = intAt(values, 0), id = intAt(values, 1);
    const auto* owner = values ? values->objectAt<eng::String>(2) : nullptr;
    if (!type || !id || !owner || *type != kBlastMine) return;
    // Must match the form of getMineName: owner "p1" with id 7 gives "p1:7".
    removeProxyNade(owner->getString() + ":" + std::to_string(*id));
}

void EffectsManager::onPlayerDead(eng::Ref* object) {
    auto* soldier = dynamic_cast<SoldierController*>(object);
    if (!soldier) return;
    const cpVect position = soldier->getBodyPosition();
    if (!near(position, kBlastMargin)) return;
    SoldierView* view = soldier->getSoldierView();
    // The soldier's own view decides about blood, and showBlood_ stands in when there is no view.
    // The burst still passes through addBloodAt, so it also needs showBlood_.
    const bool blood = view ? view->getBlood() : showBlood_;
    if (blood) addBloodAt(position, 200, 8);
    // As with blasts, the slots are taken in turn, so a fifth ragdoll reuses the first.
    nextDeath_ = nextDeath_ + 1 >= kDeathPoolSize ? 0 : nextDeath_ + 1;
    auto* death = deaths_->objectAt<PlayerDeath>(static_cast<size_t>(nextDeath_));
    death->setBlood(blood);
    // The parts' bodies join the space only while it is unlocked.
    const cpVect velocity = soldier->getBodyVelocity();
    // The closure may run after this handler has returned, so it holds references to the ragdoll
    // and the view and carries copies of the position and velocity at the moment of death.
    auto start = [ragdoll = eng::RefPtr<PlayerDeath>(death), keep = eng::RefPtr<SoldierView>(view), position,
                  velocity] { ragdoll->reset(keep.get(), position, velocity); };
    if (space)
        PhysicsManager::afterStep(space, start);
    else
        start();
}

void EffectsManager::onHazardPos(eng::Ref* object) {
    // The array is the sender's and is filled in place as x, y, x, y, clouds first and then mines.
    // Coordinates are cut towards zero: (12.9, -3.7) is added as 12, -3.
    auto* out = dynamic_cast<eng::Array*>(object);
    if (!out) return;
    auto append = [out](cpVect p) {
        out->addObject(eng::Integer::create(static_cast<int>(p.x)));
        out->addObject(eng::Integer::create(static_cast<int>(p.y)));
    };
    gasClouds_.walk([&](GasCloud* cloud) { append(cloud->getCentre()); });
    mines_.walk([&](ProxyMine* mine) { append(mine->getCentre()); });
}

// Stores the point only; the clouds are tested in the next step. A second point arriving before
// then replaces the first.
void EffectsManager::onFlameCheck(eng::Ref* object) {
    if (const auto point = intPoint(object)) {
        flameCheckPending_ = true;
        flameCheckPoint_ = *point;
    }
}

// Works like onFlameCheck, but a cloud ended through this point is not reported again.
void EffectsManager::onGasRemove(eng::Ref* object) {
    if (const auto point = intPoint(object)) {
        gasRemovePending_ = true;
        gasRemovePoint_ = *point;
    }
}

void EffectsManager::updateStep(float dt) {
    // What ends here is swept once the step is over.
    std::vector<RemovalMarks::Hold> held;
    holdRemovals(held);
    // A spark shows only until the next step, with no timer of its own.
    sparkSprite_->setVisible(false);
    splatterTimer_ += dt;
    // With steps of 0.02 the timer reads 0.02, 0.04, 0.06, so the splatter is hidden on the third
    // step.
    if (splatterTimer_ > 0.05f) splatterSprite_->setVisible(false);
    for (eng::Ref* object : *explosions_) static_cast<Explosion*>(object)->updateStep(dt);
    stepGasClouds(dt);
    stepMines(dt);
    stepPlasmaFields(dt);
    stepPlasmaBalls(dt);
    stepDeaths(dt);
    stepShake(dt);
}

// Each cloud is stepped, tested against the flame point, then against the peer's point, and
// dropped if it is no longer active. Testing isActive again before each stage keeps a cloud that
// has already ended from being terminated or reported twice.
void EffectsManager::stepGasClouds(float dt) {
    gasClouds_.walk([&](GasCloud* cloud) {
        cloud->updateStep(dt);
        if (cloud->isActive() && flameCheckPending_ &&
            cpvdist(cloud->getCentre(), flameCheckPoint_) < kGasReach) {
            cloud->terminateGas();
            // The notification carries the flame's point, not the cloud's centre, cut to integers
            // as intPoint expects them.
            eng::Array* point = eng::Array::create();
            point->addObject(eng::Integer::create(static_cast<int>(flameCheckPoint_.x)));
            point->addObject(eng::Integer::create(static_cast<int>(flameCheckPoint_.y)));
            eng::NotificationCenter::sharedNotificationCenter()->postNotification(
                notification::LocalGasRemove, point);
        }
        if (cloud->isActive() && gasRemovePending_ &&
            cpvdist(cloud->getCentre(), gasRemovePoint_) < kGasReach)
            cloud->terminateGas();
        if (!cloud->isActive()) dropHazard(gasClouds_, cloud);
    });
    // Cleared after the whole walk, so that one point can end several overlapping clouds, and
    // cleared even without a hit, so that an old point cannot end a cloud created later.
    flameCheckPending_ = false;
    gasRemovePending_ = false;
}

void EffectsManager::stepMines(float dt) {
    // A mine that goes off posts notifications that may add to the list.
    mines_.walk([&](ProxyMine* mine) {
        mine->updateStep(dt);
        if (!mine->isAlive()) dropHazard(mines_, mine);
    });
}

void EffectsManager::stepPlasmaFields(float dt) {
    plasmaFields_.walk([&](PlasmaEnergy* field) {
        field->updateStep(dt);
        if (!field->isActive()) dropHazard(plasmaFields_, field);
    });
}

void EffectsManager::stepPlasmaBalls(float dt) {
    const std::string localPeer = hostSoldier ? hostSoldier->getPeerID() : std::string();
    plasmaBalls_.walk([&](PlasmaBall* ball) {
        ball->updateStep(dt);
        if (ball->isActive() && hostSoldier) {
            // Each device sets off only its own player's mines, and reports them.
            mines_.walk([&](ProxyMine* mine) {
                // The test uses the ball's current radius, after it was stepped.
                if (mine->getOwner() == localPeer &&
                    ball->checkCollision(mine->getCentre(), ball->getRadius()))
                    mine->removeMine(false);
            });
        }
        if (!ball->isActive()) dropHazard(plasmaBalls_, ball);
    });
}

void EffectsManager::stepDeaths(float dt) {
    for (eng::Ref* object : *deaths_) {
        auto* death = static_cast<PlayerDeath*>(object);
        death->updateStep(dt);
        if (!death->isInWorld() || !death->getBlood()) continue;
        eng::Array* parts = death->getBodyShapes();
        // The index is shared by all ragdolls and moves on once for each one that bleeds. With one
        // ragdoll the drip visits its parts in turn; with two of six parts, one drips from parts
        // 1, 3, 5 and the other from 2, 4, 0.
        bloodDripIndex_ += 1;
        if (bloodDripIndex_ >= static_cast<int>(parts->count())) bloodDripIndex_ = 0;
        // With no parts the index has just been set to 0, which would still be out of range.
        if (parts->count() == 0) continue;
        const auto* part = parts->objectAt<BodyShape>(static_cast<size_t>(bloodDripIndex_));
        if (part && part->getBody()) addBloodAt(cpBodyGetPosition(part->getBody()), 50, 1);
    }
}

// For one second after onShakeScreen the offset swings sideways, about five times, and then stays
// at zero. The timer starts at 2, so a new match is still. The amplitude shrinks by 5% per call,
// not per second: 10 is down to about 3.6 after 20 steps.
void EffectsManager::stepShake(float dt) {
    shakeTimer_ += dt;
    if (shakeTimer_ <= 1) {
        shakeAmplitude_ *= 0.95f;
        shakeOffset_ = cpv(shakeAmplitude_ * std::cos(shakeTimer_ * 30), 0);
    } else {
        shakeOffset_ = cpvzero;
    }
}
