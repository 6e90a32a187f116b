/*
 * Wraps a Stage in a scene and links it to the application: it picks the stage for the game type,
 * passes on touches, tilt and frame time, and leaves the match when it ends. Stepping starts only
 * after onEnter() and a delay, and the layer stays hidden for the first part of it. Four
 * notifications can end the match. They share leaving_, so the first one decides the status and
 * the next screen, and later ones are ignored.
 */
#include "world/match/StageLayer.h"

#include <algorithm>

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/String.h"
#include "engine/Touch.h"
#include "engine/TransitionFade.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "world/WorldGlobals.h"
#include "world/match/MatchExits.h"
#include "world/match/ModeStages.h"
#include "world/match/Stage.h"

namespace {

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

}  // namespace

// Null when the stage could not be set up, so the caller must test the result before showing it.
eng::Scene* StageLayer::scene() {
    StageLayer* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

StageLayer* StageLayer::create() {
    return eng::createObject<StageLayer>();
}

StageLayer::~StageLayer() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    removeAllChildren();
    stage_.reset();
}

// Types without a case of their own get the survival sounds, and only the online match opens an
// award. The registered factory has first choice of the stage. If there is none, or it returns
// null, the plain Stage is used.
Stage* StageLayer::createStageFor(int type) {
    // Map sounds go by the mode's map set.
    int mapSounds = kMapTypeSurvival;
    switch (type) {
        case kGameTypeTraining:
            mapSounds = kMapTypeTraining;
            break;
        case kGameTypeLocalMatch:
            mapSounds = kMapTypeMultiplayer;
            break;
        case kGameTypeOnlineMatch:
            mapSounds = kMapTypeMultiplayer;
            ScoreKeeper::sharedScoreKeeper()->openAward();
            break;
        default:
            break;
    }
    if (sndEng) sndEng->loadMapSounds(mapSounds);
    if (const auto& make = ModeStages::shared().create)
        if (Stage* stage = make(type)) return stage;
    return Stage::create();
}

bool StageLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    // Created before the in-game flag is set and the observers are added, so a failed set-up
    // leaves neither behind.
    stage_ = createStageFor(gameType);
    if (!stage_) {
        eng::logMessage(eng::LogLevel::Error, "StageLayer", "the stage of game type %d cannot be set up",
                        gameType);
        return false;
    }
    addChild(stage_.get(), 1);
    setVisible(false);
    leaving_ = false;
    network()->setInGame(true);
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &StageLayer::onQuitGame, notification::QuitGame);
    centre->addObserver(this, &StageLayer::onCompleteGame, notification::CompleteGame);
    centre->addObserver(this, &StageLayer::onEndedGame, notification::EndedGame);
    centre->addObserver(this, &StageLayer::onServerDisconnected, notification::DisconnectedByServer);
    ApplicationInterface::removeAdBanner();
    return true;
}

void StageLayer::onEnter() {
    // Restarts the hidden period that updateStep() measures. The score and achievement loading
    // switched off here is switched on again in onExit().
    clock_ = 0;
    LeaderBoardBridge::sharedLeaderBoardBridge()->setTryLoadScores(false);
    AchievementBridge::sharedAchievementBridge()->setTryLoadAchievements(false);
    eng::Layer::onEnter();
    scheduleOnce(&StageLayer::onReady, kReadyDelay);
    if (sndEng) sndEng->stopMusic();
}

void StageLayer::onExit() {
    // Drops both the pending onReady() and the running updateStep(), so the stage is no longer
    // stepped once its screen has gone.
    unscheduleAllSelectors();
    LeaderBoardBridge::sharedLeaderBoardBridge()->setTryLoadScores(true);
    AchievementBridge::sharedAchievementBridge()->setTryLoadAchievements(true);
    eng::Layer::onExit();
}

void StageLayer::onReady(float) {
    // The menus' sheets and pictures leave the device; the match's own come
    // back, and only the rows of them it draws.
    if (eng::Renderer* renderer = eng::Director::sharedDirector()->getRenderer()) renderer->dropFileTextureCopies();
    schedule(&StageLayer::updateStep, 0.0f);
}

void StageLayer::updateStep(float dt) {
    // One long frame (loading, the app paused) must not make the world jump.
    dt = std::min(dt, kMaxFrameTime);
    // Tested before the frame is added, so the layer appears on the frame after the clock passes
    // kHiddenTime. The clock counts the capped time, so one long loading frame cannot use up the
    // hidden period.
    if (clock_ > kHiddenTime) setVisible(true);
    clock_ += dt;
    stage_->updateStep(dt);
}

// Each way out calls this before changing scene, because the match may end while paused and the
// fade needs a running director. It also keeps PAUSED from carrying over into the next match.
void StageLayer::resume() {
    PAUSED = false;
    eng::Director::sharedDirector()->resume();
}

namespace {

// An exit nobody has registered is an empty function, and calling it would throw. The null
// returned instead makes leaveTo() do nothing.
eng::Scene* exitTo(const std::function<eng::Scene*()>& destination) {
    if (!destination) {
        eng::logMessage(eng::LogLevel::Warn, "main", "no screen to leave the match to");
        return nullptr;
    }
    return destination();
}

}  // namespace

void StageLayer::leaveTo(eng::Scene* destination) {
    if (!destination) return;
    eng::Director::sharedDirector()->replaceScene(eng::TransitionFade::create(kFadeTime, destination));
}

void StageLayer::onQuitGame(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    resume();
    // Must run before setInGame(false) below, otherwise isInGame() would be false and no penalty
    // would be applied.
    if (network()->isInGame() && gameType == kGameTypeOnlineMatch)
        ScoreKeeper::sharedScoreKeeper()->applyPenalty();
    network()->setInGame(false);
    // Of the four ways out, only quitting ends the match on the network from here.
    network()->endMatch();
    if (gameType == kGameTypeLocalMatch) {
        leaveTo(exitTo(MatchExits::shared().gameTypeMenu));
    } else if (gameType == kGameTypeOnlineMatch) {
        postGameStatus = kPostGameQuit;
        leaveTo(network()->isUsingHostedServer() ? exitTo(MatchExits::shared().mainMenu)
                                                 : exitTo(MatchExits::shared().gameTypeMenu));
    } else {
        leaveTo(exitTo(MatchExits::shared().mainMenu));
    }
}

void StageLayer::onEndedGame(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    resume();
    network()->setInGame(false);
    if (gameType == kGameTypeLocalMatch) {
        // Local and online matches both return to the lobby, but only the online one records a
        // status in postGameStatus.
        leaveTo(exitTo(MatchExits::shared().lobby));
    } else if (gameType == kGameTypeOnlineMatch) {
        postGameStatus = kPostGameEnded;
        leaveTo(exitTo(MatchExits::shared().lobby));
    } else {
        leaveTo(exitTo(MatchExits::shared().mainMenu));
    }
}

void StageLayer::onCompleteGame(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    resume();
    network()->setInGame(false);
    if (gameType == kGameTypeOnlineMatch) postGameStatus = kPostGameCompleted;
    // A range test, so it depends on the numeric order of the game type constants. A new type
    // numbered between these two would also go to the lobby.
    if (gameType >= kGameTypeOnlineCoop && gameType <= kGameTypeLocalCoop)
        leaveTo(exitTo(MatchExits::shared().lobby));
    else
        leaveTo(exitTo(MatchExits::shared().mainMenu));
}

void StageLayer::onServerDisconnected(eng::Ref* object) {
    if (leaving_) return;
    leaving_ = true;
    // A payload that cannot be read gives two empty texts, so the box still appears and the match
    // is still left.
    const TextPair texts = TextPair::fromArray(object).value_or(TextPair{});
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create("OK"));
    AMessageBox::showAlert(nullptr, texts.first, texts.second, buttons, nullptr, nullptr);
    resume();
    network()->setInGame(false);
    if (gameType == kGameTypeOnlineMatch) postGameStatus = kPostGameEnded;
    leaveTo(exitTo(MatchExits::shared().mainMenu));
}

void StageLayer::ccTouchesBegan(const std::vector<eng::Touch*>& touches) {
    // The touch id goes along so the stage can tell several fingers apart from one event to the
    // next.
    for (eng::Touch* touch : touches) stage_->touchBeganHandler(touch->getLocation(), touch->getID());
}

void StageLayer::ccTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) stage_->touchMoveHandler(touch->getLocation(), touch->getID());
}

void StageLayer::ccTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) stage_->touchEndHandler(touch->getLocation(), touch->getID());
}

// The list is ignored: a cancel ends all touches of the stage at once, not just the ones reported.
void StageLayer::ccTouchesCancelled(const std::vector<eng::Touch*>&) {
    stage_->cancelTouches();
}

void StageLayer::didAccelerate(const eng::Acceleration& acceleration) {
    stage_->setAcceleration(static_cast<float>(acceleration.x), static_cast<float>(acceleration.y),
                            static_cast<float>(acceleration.z));
}
