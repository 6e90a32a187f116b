/*
 * Flies one flame from launch to expiry. A reset fills in the flight's state, then each updateStep
 * ages the flame, resizes and moves it, and tests for contact at the new position. The sprite's
 * horizontal scale doubles as the measure of reach, so the drawing steps must come before the
 * contact test. The flag hasHit_ closes that test for the rest of the flight once somebody has
 * burned.
 */
#include "world/match/FLAME.h"

#include <cmath>

#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/DamageReport.h"
#include "world/CollisionType.h"
#include "world/FrameSprite.h"
#include "world/WorldGlobals.h"

namespace {

// A flame stops at map tiles and riot shields.
constexpr unsigned int kMaskFlameStop = 264;
constexpr int kFlameType = 19;

// 50 at the flame's centre down to 10 at the edge of its reach.
float burnAt(double distance, int reach) {
    // The added 1 keeps the divisor above zero at reach 0. Callers pass a distance below reach, so
    // the result stays above 10: reach 50 and distance 25 give 50 - 1000 / 51, about 30.4.
    return static_cast<float>(10 + 40 - 40 * distance / (reach + 1));
}

}  // namespace

FLAME* FLAME::create() {
    return eng::createObject<FLAME>();
}

FLAME::~FLAME() {
    removeAllChildren();
}

bool FLAME::init() {
    if (!eng::Node::init()) return false;
    sprite_ = frameSpriteOrBlank("blank.png");
    addChild(sprite_.get());
    setActive(false);
    return true;
}

void FLAME::setFrame(int frame) {
    const char* name = frame == 1 ? "flame2.png" : "flame1.png";
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // A frame missing from the cache leaves the sprite showing its previous picture.
    if (frames->hasSpriteFrame(name)) sprite_->setDisplayFrame(frames->spriteFrameByName(name));
}

void FLAME::setActive(bool on) {
    active_ = on;
    setVisible(on);
}

// The flicker timer and sign are not restarted here; they carry on from the previous flight.
void FLAME::reset(int, int, int, cpVect firingPoint, cpVect shooterVelocity, float angle, int speed, cpVect,
                  const std::string& shooter) {
    age_ = 0;
    sprite_->setScale(0);
    velocity_ = cpvzero;
    stuck_ = false;
    setFrame(0);
    hasHit_ = false;
    setPosition(eng::Point(static_cast<float>(firingPoint.x), static_cast<float>(firingPoint.y)));
    shooterPlayerID_ = shooter;
    sprite_->setOpacity(255);
    setActive(true);
    sprite_->setRotation(angle);
    // Sprite rotation runs clockwise while the maths angle runs counter-clockwise, hence the
    // minus. Angle 90 at speed 100 from a shooter moving at (50, 0) gives a velocity of (40,
    // -100).
    const float a = -(angle * kRadiansPerDegree);
    velocity_ = cpvadd(cpvmult(cpv(std::cos(a), std::sin(a)), speed), cpvmult(shooterVelocity, 0.8));
}

void FLAME::updateStep(float dt) {
    if (!active_) return;
    // Only the drawing depends on the view; a flame off screen still moves and burns.
    setVisible(isOnScreen(getCentre(), 150, 150));
    age_ += dt;
    flipTimer_ += dt;
    if (flipTimer_ > 0.05f) {
        flipTimer_ = 0;
        flipSign_ = -flipSign_;
    }
    sprite_->setScale(age_ / lifetime_);
    // setScale above has just made both axes positive, so the flip has to be applied again each
    // step. It touches Y alone, which keeps the X scale usable as reach.
    sprite_->setScaleY(static_cast<float>(flipSign_) * sprite_->getScaleY());
    if (age_ <= lifetime_) {
        if (age_ > lifetime_ - 0.05f) {
            // Falls from 255 to 0 over the last 0.05 s; with 0.025 s left it is 127.
            const float opacity = (lifetime_ - age_) / 0.05f * 255;
            sprite_->setOpacity(opacity > 0 ? static_cast<uint8_t>(opacity) : 0);
        }
    } else {
        // There is no return here, so the expiring flame still makes one last move and contact
        // test.
        setActive(false);
    }
    const cpVect moved = cpvadd(getCentre(), cpvmult(velocity_, dt));
    setPosition(eng::Point(static_cast<float>(moved.x), static_cast<float>(moved.y)));
    checkCollision(dt);
}

void FLAME::checkCollision(float) {
    if (hasHit_) return;
    SoldierHostController* local = hostSoldier;
    const bool own = local && shooterPlayerID_ == local->getPeerID();
    // Halfway through its life the scale is 0.5 and the reach about 25.
    const int reach = static_cast<int>(sprite_->getScaleX() * 50);
    const cpVect at = getCentre();
    if (stuck_) {
        if (own && !local->isDead()) {
            const double d = cpvdist(local->getBodyPosition(), at);
            if (d < reach) {
                hasHit_ = true;
                local->addDamage(burnAt(d, reach), local->getPeerID(), kFlameType, true);
            }
        }
    } else if (space) {
        cpPointQueryInfo info;
        // A maximum distance of 0 limits the query to shapes that contain the flame's centre. Once
        // stuck_ is set, the other branch runs and the space is not queried again.
        if (cpSpacePointQueryNearest(space, at, 0.0, queryFilter(kMaskFlameStop), &info) &&
            info.distance <= 0) {
            velocity_ = cpvzero;
            setFrame(1);
            stuck_ = true;
        }
    }
    // Other devices stop here: for them the flame only flies and sticks.
    if (!own || !peerSoldiers) return;
    for (size_t i = 0; i < peerSoldiers->count(); ++i) {
        auto* soldier = dynamic_cast<SoldierController*>(peerSoldiers->objectAtIndex(i));
        if (!soldier) continue;
        const cpVect body = soldier->getBodyPosition();
        const double d = cpvdist(body, at);
        if (d >= reach) continue;
        // The loop goes on after a hit, so several soldiers within reach in the same step each get
        // a report.
        hasHit_ = true;
        DamageReport report;
        report.point = report.velocity = cpvsub(at, body);
        report.ammoType = kFlameType;
        report.damage = static_cast<int>(burnAt(d, reach));
        report.victim = soldier->getPeerID();
        report.shooter = local->getPeerID();
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerDamaged,
                                                                              report.toArray());
    }
}
