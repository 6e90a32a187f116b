#include "lobby/LobbyLayer.h"

#include "engine/NotificationCenter.h"
#include "modes/screens/PostGameScreen.h"
#include "modes/screens/ScoreKeeper.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StandInScreen.h"
#include "world/WorldGlobals.h"
#include "world/match/MatchExits.h"

namespace {

const eng::Point kOffScreen(-10000, -10000);

}  // namespace

eng::Scene* LobbyLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(create());
    return scene;
}

LobbyLayer* LobbyLayer::create() {
    return eng::createObject<LobbyLayer>();
}

LobbyLayer::~LobbyLayer() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool LobbyLayer::init() {
    if (!eng::Layer::init()) return false;
    standin::addLine(this, kLine);
    setKeypadEnabled(true);
    postGame_ = PostGameScreen::create();
    if (!postGame_) return true;
    postGame_->setPosition(kOffScreen);
    addChild(postGame_, 10);
    if (CTF_MODE) {
        postGame_->setCTFMode();
        CTF_MODE = false;
    }
    if (!ScoreKeeper::sharedScoreKeeper()->isAwardSettled())
        postGame_->setPosition(eng::Point(screenSize.width / 2, screenSize.height / 2));
    postGame_->showResult(postGameStatus);
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, &LobbyLayer::onPostGameClose,
                                                                     notification::PostGameClose);
    return true;
}

void LobbyLayer::onPostGameClose(eng::Ref*) {
    if (postGame_) postGame_->setPosition(kOffScreen);
}

void LobbyLayer::keyBackClicked() {
    if (leaving_ || !MatchExits::shared().mainMenu) return;
    leaving_ = true;
    standin::goBack(MatchExits::shared().mainMenu());
}
