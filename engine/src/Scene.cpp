/*
 * Creates a node as large as the director's window, with a centred anchor that positioning
 * ignores.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

}  // namespace eng
