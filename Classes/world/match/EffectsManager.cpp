#include "world/match/EffectsManager.h"

EffectsManager* EffectsManager::create() {
    return eng::createObject<EffectsManager>();
}

bool EffectsManager::init() {
    if (!eng::Node::init()) return false;
    blood_ = true;
    return true;
}
