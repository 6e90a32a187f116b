/*
 * Pairs a body with its shape, storing both pointers as given, unchecked.
 */
#include "world/match/BodyShape.h"

BodyShape* BodyShape::create(cpBody* body, cpShape* shape) {
    return eng::createObject<BodyShape>(body, shape);
}

bool BodyShape::init(cpBody* body, cpShape* shape) {
    body_ = body;
    shape_ = shape;
    return true;
}
