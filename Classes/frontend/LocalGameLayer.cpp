#include "frontend/LocalGameLayer.h"

#include "engine/Director.h"
#include "frontend/MenuColumn.h"
#include "frontend/MenuLayer.h"
#include "shell/GameModes.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "world/match/StageLayer.h"

eng::Scene* LocalGameLayer::scene() {
    return screenkit::sceneOf(create());
}

LocalGameLayer* LocalGameLayer::create() {
    return eng::createObject<LocalGameLayer>();
}

bool LocalGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const float cx = window.width / 2, cy = window.height / 2;
    screenkit::addButton(this, "b03_top.png", {cx, cy + 48}, "TRAINING",
                         [this](eng::Ref* r) { onTraining(r); });
    screenkit::addButton(this, "b03_bot.png", {cx, cy}, "SURVIVAL", [this](eng::Ref* r) { onSurvival(r); });
    screenkit::addButton(this, "b03_sml.png", {56, 32}, "BACK", [this](eng::Ref* r) { onBack(r); });
    frontend::addPromotion(this, [this](eng::Ref* r) { onPromotion(r); });
    screenkit::addOverlay(this);
    return true;
}

void LocalGameLayer::keyBackClicked() {
    onBack(nullptr);
}

void LocalGameLayer::onTraining(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = true;
    screenkit::playSound(screenkit::kButtonSound);
    gameType = kGameTypeTraining;
    mapType = kMapTypeTraining;
    screenkit::leaveTo(StageLayer::scene(), screenkit::Move::Deeper);
}

void LocalGameLayer::onSurvival(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = false;
    screenkit::playSound(screenkit::kButtonSound);
    gameType = kGameTypeSurvival;
    mapType = kMapTypeSurvival;
    screenkit::leaveTo(StageLayer::scene(), screenkit::Move::Deeper);
}

void LocalGameLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(MenuLayer::scene(), screenkit::Move::Back);
}

void LocalGameLayer::onPromotion(eng::Ref*) {
    frontend::openPromotion();
}
