#pragma once
// The HUD of the match the director runs, or null outside a match.
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "modes/screens/HUD.h"
#include "world/match/Stage.h"
#include "world/match/StageLayer.h"

namespace host {

inline HUD* runningHud() {
    eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
    eng::Array* children = scene ? scene->getChildren() : nullptr;
    for (size_t i = 0; children && i < children->count(); ++i)
        if (auto* layer = dynamic_cast<StageLayer*>(children->objectAtIndex(i)))
            return layer->getStage() ? layer->getStage()->getHud() : nullptr;
    return nullptr;
}

}  // namespace host
