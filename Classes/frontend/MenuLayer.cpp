#include "frontend/MenuLayer.h"

eng::Scene* MenuLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

MenuLayer* MenuLayer::create() {
    return eng::createObject<MenuLayer>();
}
