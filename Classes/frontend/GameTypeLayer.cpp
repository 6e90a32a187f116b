#include "frontend/GameTypeLayer.h"

eng::Scene* GameTypeLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) {
        if (GameTypeLayer* layer = create()) scene->addChild(layer);
    }
    return scene;
}

GameTypeLayer* GameTypeLayer::create() {
    return eng::createObject<GameTypeLayer>();
}

bool GameTypeLayer::init() {
    if (!eng::Layer::init()) return false;
    return initPlaceholder("game-type-menu", "MULTIPLAYER",
                           "The game-type menu (online and local matches, friends, custom servers) is not "
                           "built yet.");
}
