#include "frontend/LocalGameLayer.h"

#include "engine/Director.h"
#include "frontend/FrontButtons.h"
#include "frontend/MenuColumn.h"
#include "frontend/MenuLayer.h"
#include "shell/GameModes.h"
#include "shell/SharedGlobals.h"
#include "world/match/StageLayer.h"

eng::Scene* LocalGameLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) {
        if (LocalGameLayer* layer = create()) scene->addChild(layer);
    }
    return scene;
}

LocalGameLayer* LocalGameLayer::create() {
    return eng::createObject<LocalGameLayer>();
}

bool LocalGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const float cx = window.width / 2, cy = window.height / 2;
    frontend::addButton(this, "b03_top.png", {cx, cy + 48}, "TRAINING",
                        [this](eng::Ref* r) { onTraining(r); });
    frontend::addButton(this, "b03_bot.png", {cx, cy}, "SURVIVAL", [this](eng::Ref* r) { onSurvival(r); });
    frontend::addButton(this, "b03_sml.png", {56, 32}, "BACK", [this](eng::Ref* r) { onBack(r); });
    frontend::addPromotion(this, [this](eng::Ref* r) { onPromotion(r); });
    frontend::addOverlay(this);
    return true;
}

void LocalGameLayer::onEnter() {
    eng::Layer::onEnter();
    NamedScreen::logEntered(screenName());
}

void LocalGameLayer::keyBackClicked() {
    onBack(nullptr);
}

void LocalGameLayer::onTraining(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = true;
    frontend::playSound(frontend::kButtonSound);
    gameType = kGameTypeTraining;
    mapType = kMapTypeTraining;
    frontend::leaveTo(StageLayer::scene(), frontend::Move::Deeper);
}

void LocalGameLayer::onSurvival(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = false;
    frontend::playSound(frontend::kButtonSound);
    gameType = kGameTypeSurvival;
    mapType = kMapTypeSurvival;
    frontend::leaveTo(StageLayer::scene(), frontend::Move::Deeper);
}

void LocalGameLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    frontend::playSound(frontend::kButtonSound);
    frontend::leaveTo(MenuLayer::scene(), frontend::Move::Back);
}

void LocalGameLayer::onPromotion(eng::Ref*) {
    frontend::openPromotion();
}
