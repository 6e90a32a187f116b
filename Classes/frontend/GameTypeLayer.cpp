#include "frontend/GameTypeLayer.h"

eng::Scene* GameTypeLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

GameTypeLayer* GameTypeLayer::create() {
    return eng::createObject<GameTypeLayer>();
}
