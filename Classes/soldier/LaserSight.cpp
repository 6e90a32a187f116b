#include "soldier/LaserSight.h"

LaserSight* LaserSight::create() {
    return eng::createObject<LaserSight>();
}

bool LaserSight::init() {
    if (!eng::Node::init()) return false;
    angle_ = 0;
    return true;
}

void LaserSight::updateStep(float, float fireAngle) {
    angle_ = fireAngle;
}
