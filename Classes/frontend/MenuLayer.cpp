#include "frontend/MenuLayer.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "network/NetworkManager.h"
#include "network/web/MenuWebPulls.h"
#include "shell/StandInScreen.h"

eng::Scene* MenuLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

MenuLayer* MenuLayer::create() {
    return eng::createObject<MenuLayer>();
}

bool MenuLayer::init() {
    if (!eng::Layer::init()) return false;
    standin::addLine(this, kLine);
    setKeypadEnabled(true);
    return true;
}

void MenuLayer::keyBackClicked() {
    ApplicationInterface::exit();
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
