#include "modes/screens/HUD.h"

#include <algorithm>
#include <cmath>

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "modes/screens/AmmoMeter.h"
#include "modes/screens/FeedText.h"
#include "modes/screens/HeartMeter.h"
#include "modes/screens/ScoreKeeper.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreScreen.h"
#include "modes/screens/TextEventLayer.h"
#include "shell/GameModes.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierView.h"
#include "world/WorldGlobals.h"

namespace {

constexpr size_t kNameCodePoints = 12;
constexpr size_t kFeedRowsBeforeNext = 2;

eng::LabelAtlas* hudLabel(const std::string& text, float drawWidth, float scale) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setDrawWidth(drawWidth);
    label->setScale(scale);
    return label;
}

std::string soldierName(SoldierController* soldier) {
    SoldierView* view = soldier->getSoldierView();
    return feedtext::bounded(view ? view->getPlayerName() : std::string(), kNameCodePoints);
}

}  // namespace

HUD* HUD::create() {
    return eng::createObject<HUD>();
}

HUD::~HUD() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    if (joypad_) joypad_->release();
}

int64_t HUD::clockSeconds() {
    eng::Clock* clock = eng::Director::sharedDirector()->getClock();
    return clock ? static_cast<int64_t>(std::floor(clock->now())) : 0;
}

bool HUD::init() {
    if (!eng::Layer::init()) return false;
    const float w = screenSize.width, h = screenSize.height;
    gameTime = std::max(0, multiplayerGameTime);
    secondsRemaining = gameTime;
    lastClockTime_ = clockSeconds();

    radar_ = Radar::create();
    if (!radar_) return false;
    addChild(radar_.get(), 0);
    feed_ = TextEventLayer::create();
    if (!feed_) return false;
    feed_->setPosition(eng::Point(w / 2, h - 75));
    addChild(feed_.get(), 0);
    clockLabel_ = hudLabel("00:00", 25, 0.45f);
    livesLabel_ = hudLabel("", 25, 0.5f);
    if (clockLabel_) {
        clockLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        clockLabel_->setPosition(eng::Point(w / 2, h - 13));
        addChild(clockLabel_, 0);
    }
    if (livesLabel_) {
        livesLabel_->setAnchorPoint(eng::Point(0, 0.5f));
        livesLabel_->setPosition(eng::Point(w / 2, h - 20));
        addChild(livesLabel_, 0);
    }
    joypad_ = Joypad::create();
    if (!joypad_) return false;
    joypad_->retain();
    addChild(joypad_);
    ammoMeter_ = AmmoMeter::create();
    heartMeter_ = HeartMeter::create();
    if (!ammoMeter_ || !heartMeter_) {
        eng::logMessage(eng::LogLevel::Warn, "hud", "meters without their pictures");
    }
    if (ammoMeter_) {
        ammoMeter_->setPosition(eng::Point(w / 2 + 110, h - 25));
        addChild(ammoMeter_.get(), 0);
    }
    if (heartMeter_) {
        heartMeter_->setPosition(eng::Point(w / 2 - 100, h - 25));
        addChild(heartMeter_.get(), 0);
    }
    scoreScreen_ = ScoreScreen::create();
    if (!scoreScreen_) return false;
    addChild(scoreScreen_.get(), 0);
    menuScreen_ = MenuScreen::create();
    if (!menuScreen_) return false;
    addChild(menuScreen_.get(), 0);
    viewedPlayerRow_ = ScoreRow::create();
    if (!viewedPlayerRow_) return false;
    viewedPlayerRow_->setPosition(eng::Point(140, 3));
    viewedPlayerRow_->setVisible(false);
    addChild(viewedPlayerRow_.get(), 0);

    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &HUD::onScoreChanged, notification::ScoreChanged);
    centre->addObserver(this, &HUD::onActivateScoreRow, notification::ActivateScoreRow);
    centre->addObserver(this, &HUD::onDeactivateScoreRow, notification::DeactivateScoreRow);
    return true;
}

void HUD::updateStep(float dt) {
    if (joypad_) joypad_->updateStep(dt);
    radar_->updateStep(dt);
    if (ammoMeter_) ammoMeter_->updateStep(dt);
    if (timedMatch) {
        clockTick_ += dt;
        if (clockTick_ > 1.0f) {
            updateClock();
            clockTick_ = 0;
        }
        if (livesLabel_) livesLabel_->setVisible(false);
    } else if (clockLabel_) {
        clockLabel_->setVisible(false);
    }
    if (gameType == kGameTypeLocalMatch || gameType == kGameTypeOnlineMatch) {
        scoreScreen_->updateStep(dt);
    } else {
        // The round panel stands from 2 s after a death until 2 s before the
        // new spawn, or for the whole wait once a match clock ran out; the
        // clock of an untimed mode never runs, so its start value says nothing.
        if (soldierManager && soldierManager->isRespawning()) {
            const float left = soldierManager->getRespawnTime();
            menuScreen_->showScreen((left > 2 && left < 7) || (timedMatch && secondsRemaining == 0));
        }
        menuScreen_->updateStep(dt);
    }
    if (!messages_.empty() && feed_->getRowCount() <= kFeedRowsBeforeNext) {
        const Message next = messages_.front();
        messages_.pop_front();
        addMessageAlt(next.text, next.colour, next.seconds);
    }
    feed_->updateStep(dt);
}

void HUD::updateClock() {
    const int64_t now = clockSeconds();
    // A steady source never runs backwards; a zeroed start counts everything.
    if (now > lastClockTime_) elapsedSeconds_ += now - lastClockTime_;
    lastClockTime_ = now;
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(gameTime) - elapsedSeconds_);
    secondsRemaining = static_cast<int>(left);
    if (clockLabel_) {
        clockLabel_->setVisible(true);
        clockLabel_->setString(formatClockTime(secondsRemaining));
    }
}

void HUD::setGameClockToZero() {
    lastClockTime_ = 0;
    // Whatever the steady clock's start, the next update reads 0.
    elapsedSeconds_ = std::max<int64_t>(elapsedSeconds_, gameTime);
}

void HUD::setMeters(float health, float power) {
    health_ = health;
    power_ = power;
    if (heartMeter_) heartMeter_->setMeters(health, power);
}

void HUD::addHostPlayer() {
    if (!hostSoldier) return;
    const std::string name = soldierName(hostSoldier);
    ScoreKeeper::sharedScoreKeeper()->addPlayerScore(name, hostSoldier->getPeerID(), playerTeam);
    scoreScreen_->getScoreList()->addSoldierScore(name, hostSoldier->getPeerID(), playerTeam);
}

void HUD::addPlayer(const std::string& peerId) {
    radar_->addAlert(peerId);
    if (!peerSoldiers) return;
    auto* soldier = dynamic_cast<SoldierController*>(peerSoldiers->objectForKey(peerId));
    if (!soldier) return;
    const std::string name = soldierName(soldier);
    ScoreKeeper::sharedScoreKeeper()->addPlayerScore(name, peerId, soldier->getTeamId());
    scoreScreen_->getScoreList()->addSoldierScore(name, peerId, soldier->getTeamId());
}

void HUD::removePlayer(const std::string& peerId) {
    scoreScreen_->getScoreList()->deactivateScore(peerId);
    radar_->removeAlert(peerId);
}

void HUD::onScoreChanged(eng::Ref*) {
    scoreScreen_->getScoreList()->updateScores();
}

void HUD::onActivateScoreRow(eng::Ref* peerId) {
    if (auto* id = dynamic_cast<eng::String*>(peerId))
        scoreScreen_->getScoreList()->activateScore(id->getCString());
}

void HUD::onDeactivateScoreRow(eng::Ref* peerId) {
    if (auto* id = dynamic_cast<eng::String*>(peerId))
        scoreScreen_->getScoreList()->deactivateScore(id->getCString());
}

void HUD::addMessage(const std::string& text, const eng::Color3B& colour, short seconds) {
    messages_.push_back({text, colour, seconds});
    while (messages_.size() > kMessageLimit) messages_.pop_front();
}

void HUD::addMessageAlt(const std::string& text, const eng::Color3B& colour, short seconds) {
    feed_->addTextEvent(text, colour, seconds);
}

void HUD::updateLifeCount(int lives) {
    if (livesLabel_) livesLabel_->setString("X" + std::to_string(lives));
}

void HUD::hideControls() {
    controlsShown_ = false;
    if (ammoMeter_) ammoMeter_->setVisible(false);
    if (heartMeter_) heartMeter_->setVisible(false);
    viewedPlayerRow_->setVisible(true);
    if (!joypad_) return;
    joypad_->setVisible(false);
    joypad_->disableMovement(true);
    joypad_->disableFiring(true);
}
