/*
 * Stretches a red bar from the node along the aim up to the first obstacle found in the physics
 * space. Each updateStep works from the node's current position, so place the node first; that
 * position is used directly as a point of the space.
 */
#include "soldier/LaserSight.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "world/CollisionType.h"
#include "world/FrameSprite.h"
#include "world/SegmentQuery.h"
#include "world/WorldGlobals.h"

LaserSight* LaserSight::create() {
    return eng::createObject<LaserSight>();
}

LaserSight::~LaserSight() {
    removeAllChildren();
}

bool LaserSight::init() {
    if (!eng::Node::init()) return false;
    beam_ = frameSpriteOrBlank("bar.png");
    beam_->setScaleY(0.4f);
    // Anchored at its left end, the bar grows away from the muzzle when scaled.
    beam_->setAnchorPoint(eng::Point(0, 0.5f));
    beam_->setColor(eng::Color3B{255, 0, 0});
    beam_->setPosition(eng::Point(10, 0));
    addChild(beam_.get(), 2);
    range_ = 500;
    return true;
}

void LaserSight::updateStep(float, float fireAngle) {
    // The minus sign turns clockwise degrees into counter-clockwise radians: 90 points to (0, -1).
    const float a = -fireAngle * 0.017453292f;
    const cpVect dir = cpv(std::cos(a), std::sin(a));
    const eng::Point at = getPosition();
    const cpVect p = cpv(at.x, at.y);
    const cpVect end = cpvadd(p, cpvmult(dir, range_));
    setRotation(fireAngle);
    float length = static_cast<float>(range_);
    if (space) {
        const cpShapeFilter filter = queryFilter(kMaskSight);
        cpPointQueryInfo inside;
        if (cpSpacePointQueryNearest(space, p, 0, filter, &inside) && inside.distance <= 0) {
            // The muzzle is inside something.
            length = 0;
        } else {
            cpSegmentQueryInfo hit;
            if (segmentQueryFirst(space, p, end, 0, filter, &hit)) {
                // alpha is the fraction of the way to the end: 0.4 of 500 gives length 200.
                const cpVect h = cpvadd(p, cpvmult(cpvsub(end, p), hit.alpha));
                length = static_cast<float>(cpvdist(p, h));
            }
        }
    }
    beam_->setScaleX(length + 3);
}
