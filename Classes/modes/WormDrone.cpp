/*
 * Drives a drone that tunnels through map tiles and saws the local soldier in the open. A step on
 * the simulating device runs thrust, steering by state, the jump and dig rules, the underground or
 * open-air branch and finally the drawing; on other devices the step smooths the body towards
 * received data and reads the tunnelling state from the map. Both paths share the dirt, trail, saw
 * and sprite helpers. The flags underground_ and digging_ and the shared groundTimer_ decide which
 * branch runs, so their order of update matters. The body and shape exist from init on, but enter
 * the physics space only through addBodyShape.
 */
#include "modes/WormDrone.h"

#include <algorithm>
#include <cmath>

#include "engine/NotificationCenter.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/DamageReport.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kMomentFactor = 200;
constexpr int kSawEffect = 33;
constexpr float kSawInterval = 0.13f;
constexpr float kDirtInterval = 0.1f;
constexpr float kMarkSpacing = 20;
constexpr float kDigTime = 1;
constexpr float kStuckCheck = 3;
constexpr float kStuckDistance = 25;
constexpr float kJumpInterval = 6;
constexpr float kJumpHeight = 150;
constexpr float kJumpImpulse = 250;
constexpr float kUndergroundSpeed = 50;
constexpr float kDriveSpeed = 0.75f;
// Small trial turn that updateAim uses to find out which way round brings the heading closer to
// the target.
constexpr float kTurnProbe = 0.02f;
constexpr float kTurnUnderground = 0.02f;
constexpr float kTurnOpen = 0.15f;
constexpr float kMotorInterval = 0.6f;

// A missing picture gives an empty sprite, so the drone still works and init does not fail for
// want of art.
eng::Sprite* frameOrBlank(const std::string& name) {
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

// Without a map the answer is false, so the worm then behaves as if in the open.
bool inside(cpVect point) {
    return mapManager && mapManager->mapCollision(point);
}
}  // namespace

WormDrone* WormDrone::create() {
    return eng::createObject<WormDrone>();
}

WormDrone::~WormDrone() {
    if (tail_) tail_->removeAllChildren();
    removeAllChildren();
    // The trail emitter hangs on the world layer and not on this node, so removing the children
    // above does not reach it.
    if (path_) path_->removeFromParent();
    if (shape_) {
        // Asks the shape for its space and does not rely on inSpace_ or the global space. Chipmunk
        // needs a shape out of its space before it is freed, and the shape goes before the body it
        // points to.
        if (cpSpace* in = cpShapeGetSpace(shape_)) cpSpaceRemoveShape(in, shape_);
        cpShapeFree(shape_);
    }
    if (body_) {
        if (cpSpace* in = cpBodyGetSpace(body_)) cpSpaceRemoveBody(in, body_);
        cpBodyFree(body_);
    }
}

bool WormDrone::init() {
    if (!Enemy::init()) return false;
    saw_ = frameOrBlank("wormDroneSaw.png");
    sprite_ = frameOrBlank("wormDrone.png");
    frontTail_ = frameOrBlank("wormDroneT1.png");
    rearTail_ = frameOrBlank("wormDroneT2.png");
    tail_ = eng::Node::create();
    if (!saw_ || !sprite_ || !frontTail_ || !rearTail_ || !tail_) return false;
    saw_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    saw_->setPosition(25, 0);
    addChild(saw_.get(), 0);
    sprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(sprite_.get(), 2);
    frontTail_->setAnchorPoint(eng::Point(0.8f, 0.5f));
    frontTail_->setPosition(frontRest_);
    rearTail_->setAnchorPoint(eng::Point(0.8f, 0.5f));
    rearTail_->setPosition(rearRest_);
    tail_->addChild(frontTail_.get(), 1);
    tail_->addChild(rearTail_.get(), 0);
    addChild(tail_.get(), 0);

    path_ = eng::ParticleSystem::create("Path.plist");
    if (!path_) path_ = eng::ParticleSystem::createWithTotalParticles(100);
    if (path_) {
        if (worldLayer) worldLayer->addChild(path_.get(), 2);
        path_->resetSystem();
        path_->setPositionType(eng::ParticleSystem::PositionType::Grouped);
        path_->setDuration(-1);
        // No emission of its own: marks appear only when addPathAt places one.
        path_->setEmissionRate(0);
    }
    dampingBase_ = 0.5f;
    direction_ = cpvzero;
    active_ = true;
    // The body has to come first, because initShape attaches the shape to it.
    initBody();
    initShape();
    return true;
}

void WormDrone::initBody() {
    // The moment of inertia follows the mass: 0.1 * 200 = 20.
    body_ = cpBodyNew(mass_, mass_ * kMomentFactor);
    // Cast to eng::Node before it becomes a void pointer, so a reader must cast back to eng::Node
    // and not to WormDrone. The shape's user data follows the same rule.
    cpBodySetUserData(body_, static_cast<eng::Node*>(this));
    bindLocal<WormDrone>(body_, true);
}

void WormDrone::initShape() {
    setScale(playerScale);
    // A wedge that lies behind the body's origin, 20 high at the front and 10 at the tail. The saw
    // at x = 25 sticks out ahead of it, which is why sawDamage tests a point of its own and does
    // not wait for a collision.
    const cpVect corners[] = {cpv(-40, 5), cpv(0, 10), cpv(0, -10), cpv(-40, -5)};
    shape_ = cpPolyShapeNew(body_, 4, corners, cpTransformIdentity, 0);
    cpShapeSetElasticity(shape_, 0.8);
    cpShapeSetFriction(shape_, 0.1);
    cpShapeSetUserData(shape_, static_cast<eng::Node*>(this));
    setShapeCollision(shape_, 0);
}

void WormDrone::addBodyShape() {
    // Adding a body or shape twice is an error in Chipmunk. With no space yet, inSpace_ stays
    // false, so a later call can still add them.
    if (inSpace_ || !space) return;
    cpSpaceAddBody(space, body_);
    cpSpaceAddShape(space, shape_);
    inSpace_ = true;
}

// Takes the shape and body out of the simulation but keeps them allocated, so addBodyShape can put
// them back.
void WormDrone::removeBodyShape() {
    if (!inSpace_) return;
    if (cpSpace* in = cpShapeGetSpace(shape_)) cpSpaceRemoveShape(in, shape_);
    if (cpSpace* in = cpBodyGetSpace(body_)) cpSpaceRemoveBody(in, body_);
    inSpace_ = false;
}

// Stops the motion only; position and health stay as they are.
void WormDrone::resetBody() {
    cpBodySetVelocity(body_, cpvzero);
    cpBodySetForce(body_, cpvzero);
    visibilityTimer_ = 0;
}

void WormDrone::addDamage(int damage, const std::string& peerId, int ammoType) {
    takeDamage(hp_, damage, peerId, ammoType);
}

// An offset of (300, 400) is 500 away and within the sight distance of 700; (600, 400) is about
// 721 and is not.
bool WormDrone::canSeeTarget() {
    const cpVect d = cpvsub(targetPosition_, getBodyPosition());
    const auto dx = static_cast<float>(d.x);
    const auto dy = static_cast<float>(d.y);
    return std::sqrt(dx * dx + dy * dy) < kSightDistance;
}

float WormDrone::getBodyRotation() {
    return static_cast<float>(cpBodyGetAngle(body_));
}

void WormDrone::setCollisionType(int type) {
    setShapeCollision(shape_, type);
}

cpVect WormDrone::getSearchPoint() {
    return cpv(250 + randomUpTo(2500), 600 + randomUpTo(100));
}

cpVect WormDrone::getBodyPosition() {
    return cpBodyGetPosition(body_);
}

// A remotely driven body is moved by smoothing, so the velocity reported for it is the stored
// remote one and not Chipmunk's.
cpVect WormDrone::getBodyVelocity() {
    return locallySimulated_ ? cpBodyGetVelocity(body_) : remoteVelocity_;
}

void WormDrone::jump() {
    // Multiplying by the mass makes the speed gain independent of it: 0.1 * 250 = 25 of impulse,
    // divided by 0.1, adds 250 upwards. Applied at the body's own position, it adds no spin.
    cpBodyApplyImpulseAtWorldPoint(body_, cpv(0, mass_ * kJumpImpulse), cpBodyGetPosition(body_));
}

// Places a single mark. Start and end spin are equal and the variance is zero, so the mark keeps
// the worm's heading for its whole life.
void WormDrone::addPathAt(cpVect position, float angle) {
    if (!path_) return;
    path_->setAngle(angle);
    path_->setAngleVar(0);
    path_->setStartSpin(angle);
    path_->setEndSpin(angle);
    path_->setSourcePosition(eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)));
    path_->addParticle();
}

// Forces the underground state before the map confirms it; digging_ keeps updateStep from
// overwriting it at once. The trail restarts from here, so no mark is measured from an old place.
void WormDrone::digIn() {
    underground_ = true;
    digging_ = true;
    lastMarkPosition_ = cpBodyGetPosition(body_);
}

void WormDrone::updateStep(float dt) {
    // Rebinds only when control has just passed to this device; updateRemoteStep does the reverse.
    if (!locallySimulated_) bindLocal<WormDrone>(body_, true);
    clock_ += dt;
    // Thrust runs before the steering below, so it uses the direction and the underground state
    // left by the previous step.
    updateThrust(dt);
    switch (state_) {
        case State::Attack:
            updateMoveTo(targetPosition_);
            updateAim(cpvsub(targetPosition_, getBodyPosition()));
            break;
        case State::Search:
            // While searching, the target changes only when the search timer runs out; between
            // those moments the worm keeps steering for the same point.
            if (searchTimerElapsed(dt, false)) targetPosition_ = getSearchPoint();
            updateMoveTo(targetPosition_);
            updateAim(cpvsub(targetPosition_, getBodyPosition()));
            break;
        case State::Idle:
        case State::Held:
            break;
    }
    // The jump rule reads the target against the body's vertical speed.
    jumpTimer_ += dt;
    if (!jumping_ && jumpTimer_ > kJumpInterval &&
        (targetPosition_.y - cpBodyGetVelocity(body_).y) > kJumpHeight) {
        jump();
        jumping_ = true;
        // Restarting the timer here puts more than six seconds between two jumps, however soon the
        // worm lands.
        jumpTimer_ = 0;
    }
    if (jumping_ && touchesMap()) {
        // Rising into the map digs in; landing from above does not.
        if (cpBodyGetVelocity(body_).y > 0) {
            digIn();
            // Gives the new dig its full second before digging_ is cleared below.
            groundTimer_ = 0;
        }
        jumping_ = false;
    }
    const bool isInside = inside(cpBodyGetPosition(body_));
    // While digging, the forced underground_ stands; otherwise the map under the body's position
    // decides.
    if (!digging_) underground_ = isInside;
    groundTimer_ += dt;
    if (groundTimer_ > kDigTime) digging_ = false;

    if (underground_ && isInside) {
        // In solid tiles gravity is off and the collision type is 0, so the tiles do not push the
        // worm out while updateThrust sets its speed.
        setBodyGravity(cpvzero);
        setCollisionType(0);
        dirtStep(dt);
        trailStep();
    } else {
        if (digging_ || (!underground_ && !isInside)) setCollisionType(kCollisionDrone);
        // The two differ when digIn was called while the body's position was still outside the
        // tiles. The dig state is dropped, but type 0 is written last and wins for this step, so
        // the worm can slip into the tile. The next step goes by the map again.
        if (underground_ != isInside) {
            underground_ = false;
            digging_ = false;
            setCollisionType(0);
        }
        setBodyGravity(kOpenGravity);
        // Once more than three seconds have passed, a touch compares the position with that of the
        // last check. Going from (100, 600) to (110, 600) is only 10, under 25, so the worm counts
        // as stuck and digs. Resetting groundTimer_ first also gives that dig its full second.
        if (touchesMap() && groundTimer_ > kStuckCheck) {
            groundTimer_ = 0;
            const cpVect at = cpBodyGetPosition(body_);
            if (cpvdist(at, contactPosition_) < kStuckDistance) digIn();
            contactPosition_ = at;
        }
        sawTimer_ += dt;
        // The pause between bites limits the damage: 3 points at most about every 0.13 seconds, or
        // roughly 23 a second.
        if (sawTimer_ > kSawInterval) {
            sawDamage();
            sawTimer_ = 0;
        }
    }
    updateSprite(dt);
}

void WormDrone::dirtStep(float dt) {
    dirtTimer_ += dt;
    if (dirtTimer_ <= kDirtInterval) return;
    dirtTimer_ = 0;
    PointAndAngle dirt;
    dirt.x = getPositionX();
    dirt.y = getPosition().y;
    // Turned half round, so the dirt flies out behind the worm.
    dirt.angle = getRotation() - 180;
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::GroundHit,
                                                                          dirt.toArray());
}

// Marks are spaced by distance and not by time, so a slow worm does not pile them up: the next one
// needs more than 20 units from the last.
void WormDrone::trailStep() {
    const cpVect at = cpBodyGetPosition(body_);
    if (cpvdist(at, lastMarkPosition_) <= kMarkSpacing) return;
    lastMarkPosition_ = at;
    addPathAt(at, getRotation());
}

// Runs no thrust, jump or dig rules, since those belong to the simulating device. Whether the worm
// is underground is read from the map at the smoothed position.
void WormDrone::updateRemoteStep(float dt) {
    if (locallySimulated_) bindLocal<WormDrone>(body_, false);
    clock_ += dt;
    smoothBody(body_, dt);
    underground_ = inside(cpBodyGetPosition(body_));
    if (underground_) {
        setBodyGravity(cpvzero);
        setCollisionType(0);
        dirtStep(dt);
        trailStep();
    } else {
        setCollisionType(kCollisionDrone);
        // Following the worm in the open makes the trail start where it enters the tiles and not
        // where it last left them.
        lastMarkPosition_ = cpBodyGetPosition(body_);
    }
    sawTimer_ += dt;
    if (sawTimer_ > kSawInterval) {
        sawDamage();
        sawTimer_ = 0;
    }
    updateSprite(dt);
}

// Pushes along the present heading, not straight at the point; updateAim is what turns that
// heading. Within 10 units the previous direction is kept, so the worm coasts through its target.
void WormDrone::updateMoveTo(cpVect point) {
    if (cpvdist(point, getBodyPosition()) <= 10) return;
    const double a = cpBodyGetAngle(body_);
    direction_ = cpvmult(cpvnormalize(cpv(std::cos(a), std::sin(a))), kDriveSpeed);
}

void WormDrone::updateThrust(float dt) {
    // Underground the velocity is set outright: 0.75 * 50 = 37.5 units a second along the heading.
    // Force, torque and spin are cleared so that nothing left over from the open bends the path.
    if (underground_) {
        cpBodySetForce(body_, cpvzero);
        cpBodySetTorque(body_, 0);
        cpBodySetAngularVelocity(body_, 0);
        cpBodySetVelocity(body_, cpvmult(direction_, kUndergroundSpeed));
        return;
    }
    const cpVect impulse = thrustImpulse(direction_, cpBodyGetVelocity(body_), mass_, dt);
    if (impulse.x == 0 && impulse.y == 0) return;
    cpBodyApplyImpulseAtWorldPoint(body_, impulse, cpBodyGetPosition(body_));
}

void WormDrone::updateAim(cpVect toTarget) {
    const auto a = static_cast<float>(cpBodyGetAngle(body_));
    const float len = static_cast<float>(cpvlength(toTarget));
    // A target exactly at the body has no direction, and dividing by its length would give invalid
    // numbers.
    if (len == 0) return;
    const float nx = static_cast<float>(toTarget.x) / len;
    const float ny = static_cast<float>(toTarget.y) / len;
    // d0 is the cosine of the angle between heading and target; d1 is the same after a small
    // clockwise trial turn. With heading 0 and the target straight up, d0 = 0 and d1 is about
    // -0.02, so sign is -1 and the angle grows by 0.15, towards the target.
    const float d0 = std::cos(a) * nx + std::sin(a) * ny;
    const float d1 = std::cos(a - kTurnProbe) * nx + std::sin(a - kTurnProbe) * ny;
    const float sign = d1 > d0 ? 1.0f : -1.0f;
    float step = underground_ ? kTurnUnderground : kTurnOpen;
    // A cosine above 0.95 means within about 18 degrees, close enough to stop turning and avoid
    // swinging to and fro. During a dig the heading is held as well.
    if (d0 > 0.95f || digging_) step = 0;
    cpBodySetAngle(body_, a - sign * step);
}

void WormDrone::sawDamage() {
    // Tests only this device's own soldier, in both the local and the remote step, so each device
    // judges the hits on its own player.
    if (!hostSoldier || hostSoldier->isDead()) return;
    // The saw's centre goes from the drone's coordinates through the screen's to the world
    // layer's, the ones in which the physics shapes are placed.
    eng::Point tip = convertToWorldSpace(eng::Point(25, 0));
    if (worldLayer) tip = worldLayer->convertToNodeSpace(tip);
    const cpVect point = cpv(tip.x, tip.y);
    cpPointQueryInfo info;
    // Chipmunk returns a signed distance that is negative when the point lies inside the shape.
    const auto hits = [&](cpShape* shape) { return shape && cpShapePointQuery(shape, point, &info) < 0; };
    if (!hits(hostSoldier->getBoxShape()) && !hits(hostSoldier->getHeadShape())) return;
    const double a = cpBodyGetAngle(body_);
    DamageReport report;
    report.velocity = cpv(std::cos(a), std::sin(a));
    report.ammoType = 0;
    report.damage = kSawDamage;
    report.victim = hostSoldier->getPeerID();
    report.shooter = peerId_;
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PlayerDamaged,
                                                                          report.toArray());
    hostSoldier->addDamage(static_cast<float>(kSawDamage), peerId_, 0, true);
}

void WormDrone::updateSprite(float dt) {
    motorTimer_ += dt;
    // A dead worm falls silent; a live one repeats its motor sound every 0.6 seconds, quieter and
    // lower while underground.
    if (hp_ > 0 && motorTimer_ > kMotorInterval) {
        if (sndEng) {
            const cpVect at = cpBodyGetPosition(body_);
            float volume = Sound::volumeForPosition(
                eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)), 400, 800);
            if (underground_) volume *= 0.75f;
            sndEng->playSoundVP(kSawEffect, volume, underground_ ? 0.75f : 1.0f);
        }
        motorTimer_ = 0;
    }
    if (underground_) {
        tail_->setRotation(0);
        rearTail_->setRotation(0);
        // Underground the tail is drawn in and slides with the clock: the rear piece moves between
        // x = -40 and -30, the front piece between -10 and 0.
        rearTail_->setPosition(rearRest_.x + 15 + 5 * std::cos(clock_), 0);
        frontTail_->setPosition(frontRest_.x + 10 + 5 * std::cos(clock_), 0);
    } else {
        frontTail_->setPosition(frontRest_);
        rearTail_->setPosition(rearRest_);
        const float wiggle = 15 * std::cos(10 * clock_);
        // The rear piece is a child of tail_ and is turned by the same angle again, so it swings
        // up to 30 degrees while the front piece swings up to 15.
        tail_->setRotation(wiggle);
        rearTail_->setRotation(wiggle);
    }
    // The per-frame turn grows with the clock; kept within a turn so the
    // angle never loses precision.
    saw_->setRotation(std::fmod(saw_->getRotation() + 20 * clock_, 360.0f));
    // Cleared last, after the landing and stuck checks of this step have read the contact.
    clearMapContact();
    visibilityStep(dt);
}

void WormDrone::updateBody(cpVect position, float angle) {
    setPosition(static_cast<float>(position.x), static_cast<float>(position.y));
    // Physics angles are counter-clockwise radians and node rotation is clockwise degrees, hence
    // the minus: 1.5708 becomes about -90.
    setRotation(-angle * kRadiansToDegrees);
}
