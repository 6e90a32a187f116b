/*
 * Supplies the steps the drone kinds share: sight, aiming, thrust, search timing, bursts, damage
 * and the smoothing of remote copies. The kinds pass in their own body, HP, burst and stuck
 * fields, while the search timer, aim angle and fire request live in the base. Damage only lowers
 * HP and records the shooter; EnemyManager acts on HP 0 and reads the shooter for the score.
 */
#include "modes/Enemy.h"

#include <algorithm>
#include <cmath>

#include "shell/Helpers.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "world/CollisionType.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kClankEffect = 15;
constexpr float kSearchLimitBase = 15;
constexpr float kThrustScale = 120;
constexpr float kSmoothingBase = 0.3745f;
constexpr float kSmoothingRate = 15;
constexpr float kSmoothingFloor = 0.05f;
constexpr float kVisibleAfter = 1;
}  // namespace

float Enemy::randomUpTo(float k) {
    return std::fabs(Random::signedUnitFloat() * k);
}

// Range is measured from a point 20 above the body, while the tile query runs from the body
// position itself. Without a space the range alone decides.
bool Enemy::canSeeTarget() {
    const cpVect body = getBodyPosition();
    const cpVect eye = cpvadd(body, cpv(0, 20));
    const auto dx = static_cast<float>(targetPosition_.x - eye.x);
    const auto dy = static_cast<float>(targetPosition_.y - eye.y);
    if (std::sqrt(dx * dx + dy * dy) > sightRange_) return false;
    if (!space) return true;
    // Only map tiles carry the tile bit, so soldiers and drones never block the view.
    return segmentQueryFirst(space, body, targetPosition_, 0, queryFilter(kMaskTiles), nullptr) == nullptr;
}

// The angle runs clockwise, with direction (cos a, -sin a), and d0 is the cosine between it and
// the target. The error is 0 when aligned, 180 at a right angle and 360 when opposite, so a
// divisor of 20 turns 180 / 20 + 1 = 10 degrees at a right angle. Comparing with the angle one
// degree on gives the sign. Below an error of 3, about 10 degrees off, the aim rests.
float Enemy::aimStep(float aimAngle, cpVect toTarget, int divisor) {
    if (aimAngle > 360) aimAngle -= 360;
    if (aimAngle < 0) aimAngle += 360;
    const float a = aimAngle * kDegreesToRadians;
    const float a1 = (aimAngle + 1) * kDegreesToRadians;
    const float len = static_cast<float>(cpvlength(toTarget));
    if (len == 0) return aimAngle;
    const float nx = static_cast<float>(toTarget.x) / len;
    const float ny = static_cast<float>(toTarget.y) / len;
    const float d0 = std::cos(a) * nx - std::sin(a) * ny;
    const float d1 = std::cos(a1) * nx - std::sin(a1) * ny;
    const int sign = d1 > d0 ? 1 : -1;
    const int error = static_cast<int>(360 - (d0 + 1) * 180);
    const int step = error < 3 ? 0 : error / divisor + 1;
    return aimAngle + static_cast<float>(sign * step);
}

void Enemy::seekAim(cpVect toTarget, int divisor) {
    aimAngle_ = aimStep(aimAngle_, toTarget, divisor);
}

// Only speed along the thrust reduces the push; backward speed counts as 0. A body at rest with
// mass 1, a unit direction and dt 0.1 gets 0.1 * 1.5 * 120 = 18.
cpVect Enemy::thrustImpulse(cpVect direction, cpVect velocity, float mass, float dt) {
    const cpVect thrust = cpvmult(direction, kThrustScale);
    const auto s = static_cast<float>(cpvlength(thrust));
    if (s == 0) return cpvzero;
    const cpVect n = cpvnormalize(direction);
    float k = static_cast<float>(cpvdot(velocity, thrust)) / (s * s);
    if (k < 0) k = 0;
    float e = s - k;
    if (e < 0.0001f) e = 0.0001f;
    return cpvmult(n, dt * 1.5f * e * mass);
}

bool Enemy::searchTimerElapsed(float dt, bool stuck) {
    searchTimer_ += dt;
    if (searchTimer_ <= searchLimit_ && !stuck) return false;
    searchLimit_ = kSearchLimitBase + randomUpTo(kSearchLimitBase);
    searchTimer_ = 0;
    return true;
}

void Enemy::renewSearchPoint(float dt, cpVect& searchPoint, float& stuckTimer) {
    if (!searchTimerElapsed(dt, stuckTimer > kStuckTime)) return;
    searchPoint = getSearchPoint();
    stuckTimer = 0;
}

// With wait 4 and fire 2 the request is up from 4 s to 6 s; then the cycle restarts with a new
// wait of up to 8 s and a burst of up to 5 s.
void Enemy::burstStep(float dt, float& timer, float& wait, float& fire) {
    timer += dt;
    if (timer > wait) fireRequest_ = true;
    if (timer > wait + fire) {
        fireRequest_ = false;
        timer = 0;
        wait = randomUpTo(8);
        fire = randomUpTo(5);
    }
}

void Enemy::stuckStep(cpVect position, cpVect& lastPosition, float& stuckTimer, float dt) const {
    if (cpvdist(position, lastPosition) < kStuckDistance) {
        stuckTimer += dt;
    } else {
        stuckTimer = 0;
    }
    lastPosition = position;
}

// A step of 1/60 s closes 0.3745 - 0.25 = 0.1245 of the gap, and a long step never less than 0.05.
// The angles are blended 0.7 to 0.3 as vectors, so a turn across 180 degrees takes the short way.
// The node's rotation is in degrees, with the opposite sign to the body's.
void Enemy::smoothBody(cpBody* body, float dt) {
    const float k = std::max(kSmoothingFloor, kSmoothingBase - kSmoothingRate * dt);
    const cpVect p = cpBodyGetPosition(body);
    const cpVect next = cpvadd(p, cpvmult(cpvsub(remotePosition_, p), k));
    const double b = cpBodyGetAngle(body);
    const cpVect h = cpvadd(cpvmult(cpv(std::cos(b), std::sin(b)), 0.7),
                            cpvmult(cpv(std::cos(remoteRotation_), std::sin(remoteRotation_)), 0.3));
    const float angle = -vectorToHeading(h) * kDegreesToRadians;
    cpBodySetPosition(body, next);
    cpBodySetAngle(body, angle);
    setPosition(eng::Point(static_cast<float>(next.x), static_cast<float>(next.y)));
    setRotation(-angle * kRadiansToDegrees);
}

bool Enemy::visibilityStep(float dt) {
    visibilityTimer_ = active_ ? visibilityTimer_ + dt : 0;
    const eng::Point at = getPosition();
    const bool shown = visibilityTimer_ > kVisibleAfter && active_ && isOnScreen(cpv(at.x, at.y), 100, 100);
    setVisible(shown);
    return shown;
}

void Enemy::takeDamage(int& hp, int damage, const std::string& peerId, int ammoType) {
    hp = std::max(0, hp - damage);
    damagePeerId_ = peerId;
    damageAmmoType_ = ammoType;
    if (sndEng) {
        const cpVect at = getBodyPosition();
        const float volume = std::max(1.25f, 0.75f + static_cast<float>(damage) / 120.0f);
        sndEng->playSoundPositionVP(kClankEffect,
                                    eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)), volume,
                                    1 + 0.25f * Random::signedUnitFloat());
    }
}
