#include "frontend/GameTypeLayer.h"

#include "frontend/MenuLayer.h"
#include "shell/StandInScreen.h"

eng::Scene* GameTypeLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

GameTypeLayer* GameTypeLayer::create() {
    return eng::createObject<GameTypeLayer>();
}

bool GameTypeLayer::init() {
    if (!eng::Layer::init()) return false;
    line_ = standin::addLine(this, kLine);
    setKeypadEnabled(true);
    return true;
}

void GameTypeLayer::keyBackClicked() {
    // A second press while the screen leaves is ignored.
    if (leaving_) return;
    leaving_ = true;
    standin::goBack(MenuLayer::scene());
}
