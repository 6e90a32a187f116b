/*
 * Keeps one room's data and writes it into labels that come and go with the row's place in a
 * table. setData only stores values and sets the lock; updateStep creates or drops the labels,
 * takes the time off and then fills the texts in. New data therefore reaches the labels at the
 * next step.
 */
#include "social/GameRow.h"

#include <cmath>

#include "engine/LabelTTF.h"
#include "engine/TableViewCell.h"
#include "shell/Helpers.h"
#include "shell/ScreenKit.h"

GameRow* GameRow::create() {
    return eng::createObject<GameRow>();
}

bool GameRow::init() {
    if (!BrowserRow::init()) return false;
    lock_ = screenkit::frameSprite("lock.png");
    lock_->setScale(kImageScale);
    lock_->setPosition(eng::Point(25, 20));
    lock_->setVisible(false);
    getSprite()->addChild(lock_, 1);
    return true;
}

void GameRow::setData(const std::string& name, const std::string& key, int players, int maximum,
                      bool isPrivate, float secondsLeft) {
    name_ = name;
    key_ = key;
    players_ = players;
    maximum_ = maximum;
    private_ = isPrivate;
    secondsLeft_ = secondsLeft;
    playersText_ = "PLAYERS: " + std::to_string(players) + "/" + std::to_string(maximum);
    lock_->setVisible(isPrivate);
}

bool GameRow::sitsInCell() const {
    return isVisible() && dynamic_cast<const eng::TableViewCell*>(getParent()) != nullptr;
}

// All three labels or none: hasLabels looks at the name label alone, so a partly failed build is
// undone and tried again at the next step.
void GameRow::buildLabels() {
    nameLabel_ = makeLabel("", 20, eng::Point(40, 15));
    playersLabel_ = makeLabel("Players:", 14, eng::Point(40, 1));
    statusLabel_ = makeLabel("Status:", 14, eng::Point(145, 1));
    for (eng::LabelTTF* label : {nameLabel_, playersLabel_, statusLabel_})
        if (label) addChild(label, 1);
    if (!nameLabel_ || !playersLabel_ || !statusLabel_) removeLabels();
}

// The pointers must be cleared, since hasLabels and updateStep go by them.
void GameRow::removeLabels() {
    for (eng::LabelTTF* label : {nameLabel_, playersLabel_, statusLabel_})
        if (label) label->removeFromParentAndCleanup(true);
    nameLabel_ = playersLabel_ = statusLabel_ = nullptr;
}

void GameRow::updateStep(float dt, int listAge) {
    if (sitsInCell()) {
        if (!hasLabels()) buildLabels();
    } else if (hasLabels()) {
        removeLabels();
    }
    // Counted before the early return, so a row scrolled away for 10 seconds with 40 left comes
    // back at 30.
    secondsLeft_ -= dt;
    if (!hasLabels()) return;
    // Room names come from other players: set as text, never used as a format.
    nameLabel_->setString(name_);
    playersLabel_->setString(playersText_);
    // An old list outranks the countdown: at age 61 the row asks for a refresh even with 30
    // seconds left.
    if (listAge >= kRefreshNeededAge) {
        statusLabel_->setString("STATUS: Refresh Needed");
        statusLabel_->setColor(kGrey);
    } else if (secondsLeft_ > 0) {
        // Whole seconds rounded up, so a match shows 00:01 until it is over.
        statusLabel_->setString("STATUS: In Game " +
                                formatClockTime(static_cast<int>(std::ceil(secondsLeft_))));
        statusLabel_->setColor(kYellow);
    } else {
        statusLabel_->setString("STATUS: In Lobby");
        statusLabel_->setColor(kGreen);
    }
}
