/*
 * Draws one reusable blast and works out what it does to the local soldier. reset restarts the
 * flash, smoke and shrapnel and stores owner and type; updateStep then plays the blast for five
 * seconds and hides the node. applyDamage is a separate call, made after scale and position are
 * set, since it reads both from the node. It posts a screen shake, deals damage by distance, and
 * adds more for a blast inside the soldier or one with a clear line to him.
 */
#include "world/match/Explosion.h"

#include <algorithm>
#include <cmath>

#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/CollisionType.h"
#include "world/FrameSprite.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"
#include "world/match/EffectRandom.h"

namespace {

// A query of map tiles, the local soldier and riot shields.
constexpr unsigned int kMaskBlastLine = 280;

bool containsPoint(cpShape* shape, cpVect point) {
    if (!shape) return false;
    cpPointQueryInfo info;
    // Chipmunk gives a negative distance for a point inside the shape, so a point exactly on the
    // edge counts as outside.
    return cpShapePointQuery(shape, point, &info) < 0;
}

}  // namespace

Explosion* Explosion::create() {
    return eng::createObject<Explosion>();
}

Explosion::~Explosion() {
    removeAllChildren();
    flashSprite_.reset();
    smokeSprite_.reset();
    shrapnel_.reset();
}

bool Explosion::init() {
    if (!eng::Node::init()) return false;
    flashSprite_ = frameSpriteOrBlank("explosion.png");
    flashSprite_->setVisible(false);
    addChild(flashSprite_.get());
    smokeSprite_ = frameSpriteOrBlank("smoke.png");
    smokeSprite_->setColor(eng::Color3B{80, 80, 80});
    addChild(smokeSprite_.get());
    shrapnel_ = eng::ParticleSystem::create("Shrapnel.plist");
    if (!shrapnel_) shrapnel_ = eng::ParticleSystem::createWithTotalParticles(1);
    shrapnel_->setPositionType(eng::ParticleSystem::PositionType::Grouped);
    shrapnel_->setStartSpin(0);
    shrapnel_->setEndSpin(360);
    shrapnel_->setEmissionRate(10000);
    // Quiet until the first blast.
    shrapnel_->stopSystem();
    addChild(shrapnel_.get());
    setVisible(false);
    return true;
}

cpVect Explosion::getCentre() const {
    return cpv(getPositionX(), getPositionY());
}

void Explosion::reset(cpVect position, const std::string& owner, int type) {
    age_ = 0;
    // Not zero, but close to it; updateStep then pulls the flash quickly towards 0.857, by way of
    // 0.603 and 0.781.
    flashSprite_->setScale(0.01f);
    smokeSprite_->setScale(0);
    smokeSprite_->setOpacity(255);
    setPosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
    flashSprite_->setVisible(true);
    shrapnel_->resetSystem();
    flashSprite_->setRotation(randomSpread() * 180);
    setVisible(true);
    owner_ = owner;
    type_ = type;
}

void Explosion::updateStep(float dt) {
    if (age_ > 5) {
        setVisible(false);
        return;
    }
    age_ += dt;
    if (age_ <= 0.15f) {
        // Growing by 10 per second, the smoke reaches its cap of 1.2 after about 0.12 seconds,
        // just before the flash ends.
        smokeSprite_->setScale(std::min(smokeSprite_->getScaleX() + 10 * dt, 1.2f));
        flashSprite_->setScale(flashSprite_->getScaleX() * 0.3f + 0.6f);
    } else {
        flashSprite_->setVisible(false);
        smokeSprite_->setScale(smokeSprite_->getScaleX() + 0.25f * dt);
        smokeSprite_->setRotation(smokeSprite_->getRotation() + 20 * dt);
        const uint8_t opacity = smokeSprite_->getOpacity();
        // Fades by one level per step; the test keeps the unsigned byte from wrapping from 0 to
        // 255.
        smokeSprite_->setOpacity(opacity > 0 ? opacity - 1 : 0);
    }
    if (age_ > 5) setVisible(false);
}

bool Explosion::checkCollision(cpVect point, float radius) const {
    return cpvdist(getCentre(), point) < radius;
}

// Only the local soldier is affected, and the float argument is ignored. All reaches grow with the
// node's scale.
void Explosion::applyDamage(float) {
    SoldierHostController* soldier = hostSoldier;
    if (!soldier) return;
    const double s = getScaleX();
    const cpVect centre = getCentre();
    const cpVect body = soldier->getBodyPosition();
    const double d = cpvdist(centre, body);
    if (d < 150 * s) {
        const double strength = (155 - d) * s;
        // At scale 1 a distance of 55 gives strength 100 and amplitude 10; at 149 the strength is
        // 6 and the amplitude is held at 1.
        const float amplitude = strength < 10 ? 1.0f : static_cast<float>(static_cast<int>(strength / 10));
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::ShakeScreen,
                                                                              eng::Float::create(amplitude));
    }
    if (d >= 125 * s) return;
    // At scale 1 a distance of 50 gives 60. Beyond 112.5 the minimum of 10 applies, up to the
    // limit of 125.
    const float base = static_cast<float>(std::max(10.0, (100 - 0.8 * d) * s));
    // This first share needs no clear line, so it also reaches a soldier who is ducked or behind a
    // wall.
    soldier->addDamage(base, owner_, type_, true);
    const cpVect direction = cpvnormalize(cpvsub(body, centre));
    cpBody* soldierBody = soldier->getBody();
    auto push = [&](float damage) {
        if (!soldierBody) return;
        // The push stops growing at 40 damage, however strong the blast.
        const cpVect impulse = cpvmult(direction, soldier->getMassFactor() * 10 * std::min(damage, 40.0f));
        cpBodyApplyImpulseAtWorldPoint(soldierBody, impulse, cpBodyGetPosition(soldierBody));
    };
    // A blast inside the body or head deals the base damage a second time and skips the line test.
    if (containsPoint(soldier->getBoxShape(), centre) || containsPoint(soldier->getHeadShape(), centre)) {
        soldier->addDamage(base, owner_, type_, true);
        push(base);
        return;
    }
    if (soldier->isDucked() || !space) return;
    cpSegmentQueryInfo hit;
    const cpShape* first = segmentQueryFirst(space, centre, body, 0, queryFilter(kMaskBlastLine), &hit);
    // The first shape on the line must be the soldier; a tile or riot shield in front of him
    // blocks the direct share.
    if (!first || cpShapeGetFilter(first).categories != kCollisionLocalSoldier) return;
    // Measured to the point hit, not to the body's centre, and without the minimum of 10: at scale
    // 1 a hit 40 away adds 68.
    const double h = cpvdist(centre, hit.point);
    const float direct = static_cast<float>(std::max(0.0, (100 - 0.8 * h) * s));
    soldier->addDamage(direct, owner_, type_, true);
    push(direct);
}
