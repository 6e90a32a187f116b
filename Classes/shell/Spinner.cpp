/*
 * Runs an endless wait-and-turn action on a node; eight steps of 45 degrees make one full circle
 * per second.
 */
#include "shell/Spinner.h"

#include "engine/DelayTime.h"
#include "engine/Node.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"

namespace spinner {

void start(eng::Node* node) {
    if (!node) return;
    // Keeps a second start from stacking another loop and doubling the speed; it also ends any
    // unrelated action on the node.
    node->stopAllActions();
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kStepSeconds), eng::RotateBy::create(0.0f, kStepDegrees))));
}

void stop(eng::Node* node) {
    if (node) node->stopAllActions();
}

}  // namespace spinner
