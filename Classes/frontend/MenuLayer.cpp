#include "frontend/MenuLayer.h"

#include "network/NetworkManager.h"
#include "network/web/MenuWebPulls.h"

eng::Scene* MenuLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

MenuLayer* MenuLayer::create() {
    return eng::createObject<MenuLayer>();
}

void MenuLayer::onEnter() {
    eng::Layer::onEnter();
    MenuWebPulls::onMenuEntered(*NetworkManager::sharedNetworkManager());
    schedule(&MenuLayer::webStep, MenuWebPulls::kStepInterval);
}

void MenuLayer::onExit() {
    unschedule(&MenuLayer::webStep);
    eng::Layer::onExit();
}

void MenuLayer::webStep(float) {
    MenuWebPulls::onMenuStep(*NetworkManager::sharedNetworkManager());
}
