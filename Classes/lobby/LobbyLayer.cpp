#include "lobby/LobbyLayer.h"

eng::Scene* LobbyLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

LobbyLayer* LobbyLayer::create() {
    return eng::createObject<LobbyLayer>();
}
