/*
 * Scales a node by factors, reusing ScaleTo's interpolation with an end worked out at each start.
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createObject<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createObject<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    ScaleTo::init(duration, factorX, factorY);
    factorX_ = factorX;
    factorY_ = factorY;
    return true;
}

// Each start scales from the scale the target has then.
void ScaleBy::startWithTarget(Node* target) {
    // Must come first, as it reads the start scale used below: a start of 2 with factor 1.5 ends
    // at 3.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace eng
