/*
 * Runs the match screen: it builds the buttons, labels, meters, radar, joypad and panels, then
 * keeps them current. Three kinds of input meet here: the frame step, notifications from the game
 * and the network, and presses from the screen or a game pad, which share the same handlers.
 * Scores live in two places, the ScoreKeeper and the score screen's list, and the player methods
 * change both under the same peer id. The pick-up offer, the match clock, the message queue and
 * the chat field each keep a small state of their own, and init must succeed before any of it is
 * used.
 */
#include "modes/screens/HUD.h"

#include <algorithm>
#include <cmath>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "modes/screens/AmmoMeter.h"
#include "modes/screens/FeedText.h"
#include "modes/screens/HeartMeter.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/ScoreKeeper.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "modes/screens/TextEventLayer.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/Joypad.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "world/WorldGlobals.h"

namespace {

constexpr size_t kNameCodePoints = 12;
// A queued message waits until the feed is down to this many rows, so that a burst of news stays
// readable.
constexpr size_t kFeedRowsBeforeNext = 2;
constexpr int kButtonSound = 4;
constexpr int kPanelSound = 13;
constexpr int kOwnTeamScoredSound = 1;
constexpr int kOtherTeamScoredSound = 102;
constexpr float kPickUpSpin = -150;
constexpr int kOrangeTeam = 3;
constexpr int kBlueTeam = 1;
constexpr short kFlagLineSeconds = 5;
// Where a player's set-up (and the network's entry for him) holds his team.
constexpr size_t kSetupTeam = 4;

void playEffect(int id) {
    if (sndEng) sndEng->playSound(id);
}

eng::NotificationCenter* centre() {
    return eng::NotificationCenter::sharedNotificationCenter();
}

// Null when the font image cannot be used; the callers test for it and the HUD then runs without
// that label.
eng::LabelAtlas* hudLabel(const std::string& text, float drawWidth, float scale) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setDrawWidth(drawWidth);
    label->setScale(scale);
    return label;
}

eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

// Cuts the name to 12 code points so that it fits a score row; a soldier without a view yields an
// empty name.
std::string soldierName(SoldierController* soldier) {
    SoldierView* view = soldier->getSoldierView();
    return feedtext::bounded(view ? view->getPlayerName() : std::string(), kNameCodePoints);
}

bool isMatchMode() {
    return gameType == kGameTypeLocalMatch || gameType == kGameTypeOnlineMatch;
}

bool isRespawning() {
    return soldierManager && soldierManager->isRespawning();
}

// Null both without a local soldier and when he holds no primary weapon, so one test by the caller
// covers both cases.
Weapon* primaryWeapon() {
    return hostSoldier ? hostSoldier->getPrimaryWeapon() : nullptr;
}

}  // namespace

HUD* HUD::create() {
    return eng::createObject<HUD>();
}

HUD::~HUD() {
    // Observers go first, so that no notification reaches the HUD while it is being taken apart.
    centre()->removeAllObservers(this);
    if (chatField_) {
        // The field never joins the scene, so nothing else ends its editing.
        chatField_->setDelegate(nullptr);
        // With the delegate already cleared, ending the edit cannot call back into this
        // half-destroyed object.
        chatField_->endEditing();
    }
    joypad_.reset();
}

// Whole seconds, rounded down, from the director's clock; 0 when there is none.
int64_t HUD::clockSeconds() {
    eng::Clock* clock = eng::Director::sharedDirector()->getClock();
    return clock ? static_cast<int64_t>(std::floor(clock->now())) : 0;
}

// Files the button under its enum value, where getButton finds it. On failure the slot stays
// empty, which init checks for after building them. Normal and pressed looks use the same frame,
// each with its own sprite.
eng::MenuItem* HUD::addButton(eng::Menu* menu, HudButton which, const char* frame, const eng::Point& at,
                              float scale, void (HUD::*handler)(eng::Ref*)) {
    eng::MenuItemSprite* button =
        eng::MenuItemSprite::create(frameSprite(frame), frameSprite(frame), this, handler);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setScale(scale);
    menu->addChild(button);
    buttons_[static_cast<int>(which)] = button;
    return button;
}

void HUD::buildButtons() {
    const float w = screenSize.width, h = screenSize.height;
    // Parking place 1000 units above the top edge for the two pick-up buttons while nothing is on
    // offer.
    const eng::Point hidden(0, h + 1000);
    addButton(fightMenu_, HudButton::Melee, "meleeBtn.png", punchPos_, PUNCH_SCL, &HUD::onPunch);
    addButton(fightMenu_, HudButton::Grenade, "grenadeBtn.png", grenadePos_, GRENADE_SCL, &HUD::onGrenade);
    addButton(fightMenu_, HudButton::PickUp, "wepChangeBtn.png", hidden, 1, &HUD::onPickUpWeapon);
    addButton(fightMenu_, HudButton::WeaponSwitch, "wepSwitchArea.png", eng::Point(w / 2 + 95, h - 25), 1,
              &HUD::onWeaponSwitch);
    addButton(fightMenu_, HudButton::GrenadeSwitch, "nadeSwitchArea.png", eng::Point(w / 2 + 165, h - 25), 1,
              &HUD::onGrenadeSwitch);
    addButton(fightMenu_, HudButton::Reload, "ammoBtn.png", reloadPos_, RELOAD_SCL, &HUD::onReload);
    addButton(fightMenu_, HudButton::Zoom, "zoomBtn.png", zoomPos_, ZOOM_SCL, &HUD::onZoom);
    addButton(fightMenu_, HudButton::Menu, "wepSwitchArea.png", eng::Point(w / 2 - 100, h - 25), 1,
              &HUD::onMenuScreen);
    addButton(fightMenu_, HudButton::DualPickUp, "dualBtn.png", hidden, 1, &HUD::onPickUpDualWeapon);
    addButton(spectatorMenu_, HudButton::SpectatorMenu, "b03_sq.png", eng::Point(w - 30, h - 24), 1,
              &HUD::onMenuScreen);
    addButton(spectatorMenu_, HudButton::SpectatorZoom, "zoomBtn.png", zoomPos_, ZOOM_SCL, &HUD::onZoom);
    addButton(spectatorMenu_, HudButton::SwitchView, "b03_left.png", eng::Point(12, 12), 0.5f,
              &HUD::onSwitch);
    getButton(HudButton::PickUp)->setVisible(false);
    getButton(HudButton::DualPickUp)->setVisible(false);
}

bool HUD::init() {
    if (!eng::Layer::init()) return false;
    const float w = screenSize.width, h = screenSize.height;
    // A negative length for the match becomes zero, so the countdown starts from a valid value.
    gameTime = std::max(0, multiplayerGameTime);
    secondsRemaining = gameTime;
    lastClockTime_ = clockSeconds();
    punchPos_ = PUNCH_POS;
    grenadePos_ = GRENADE_POS;
    reloadPos_ = RELOAD_POS;
    zoomPos_ = ZOOM_POS;
    pickPos_ = PICK_POS;
    headPoint_ = eng::Point(w / 2 - 15, h - 20);

    radar_ = Radar::create();
    feed_ = TextEventLayer::create();
    fightMenu_ = eng::Menu::create();
    spectatorMenu_ = eng::Menu::create();
    scoreScreen_ = ScoreScreen::create();
    menuScreen_ = MenuScreen::create();
    joypad_ = Joypad::create();
    if (!radar_ || !feed_ || !fightMenu_ || !spectatorMenu_ || !scoreScreen_ || !menuScreen_ || !joypad_)
        return false;
    fightMenu_->setPosition(eng::Point(0, 0));
    spectatorMenu_->setPosition(eng::Point(0, 0));
    // Needs both menus and the positions set above; the labels and icons further down in turn need
    // the buttons.
    buildButtons();
    for (eng::MenuItem* button : buttons_)
        if (!button) return false;
    spectatorMenu_->setVisible(false);
    spectatorMenu_->setEnabled(false);

    clockLabel_ = hudLabel("00:00", 25, 0.45f);
    livesLabel_ = hudLabel("", 25, 0.5f);
    respawnLabel_ = hudLabel("", 25, 0.55f);
    grenadeCount_ = hudLabel("0", 25, 0.45f);
    zoomLabel_ = hudLabel("1X", 28, 0.4f);
    if (clockLabel_) {
        clockLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        clockLabel_->setPosition(eng::Point(w / 2, h - 13));
    }
    if (livesLabel_) {
        livesLabel_->setAnchorPoint(eng::Point(0, 0.5f));
        livesLabel_->setPosition(eng::Point(w / 2, h - 20));
    }
    if (respawnLabel_) respawnLabel_->setPosition(eng::Point(w / 2, 40));
    if (grenadeCount_) {
        eng::MenuItem* grenade = getButton(HudButton::Grenade);
        const eng::Size size = grenade->getContentSize();
        grenadeCount_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        grenadeCount_->setOpacity(190);
        grenadeCount_->setPosition(eng::Point(size.width / 2 + 13, size.height / 2));
        // As a child of the button the count is placed in the button's own coordinates and moves
        // along with it. The zoom label below works the same way.
        grenade->addChild(grenadeCount_);
    }
    if (zoomLabel_) {
        eng::MenuItem* zoom = getButton(HudButton::Zoom);
        const eng::Size size = zoom->getContentSize();
        zoomLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        zoomLabel_->setPosition(eng::Point(size.width / 2, size.height / 2));
        zoom->addChild(zoomLabel_);
    }
    cog_ = frameSprite("cog.png");
    cog_->setPosition(getButton(HudButton::SpectatorMenu)->getPosition());
    cog_->setVisible(false);
    pickUpIcon_ = frameSprite("uzi.png");
    pickUpIcon_->setScale(0.4f);
    pickUpIcon_->setAnchorPoint(eng::Point(0.45f, 0.5f));
    pickUpIcon_->setPosition(getButton(HudButton::PickUp)->getPosition());
    pickUpIcon_->setVisible(false);
    chatPreview_ = eng::LabelTTF::create("", "Arial-BoldMT", 16);
    if (!chatPreview_) return false;
    chatPreview_->setColor({245, 245, 0});
    chatPreview_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    chatPreview_->setPosition(eng::Point(w / 2 + 10, h / 2 + 100));
    viewedRow_ = ScoreRow::create();
    if (!viewedRow_) return false;
    viewedRow_->setPosition(eng::Point(140, 3));
    viewedRow_->setVisible(false);

    ammoMeter_ = AmmoMeter::create();
    heartMeter_ = HeartMeter::create();
    if (!ammoMeter_ || !heartMeter_) {
        // The meters are optional: the HUD goes on without them, which is why later uses test for
        // null.
        eng::logMessage(eng::LogLevel::Warn, "hud", "meters without their pictures");
    }
    if (ammoMeter_) ammoMeter_->setPosition(eng::Point(w / 2 + 110, h - 25));
    if (heartMeter_) heartMeter_->setPosition(eng::Point(w / 2 - 100, h - 25));
    feed_->setPosition(eng::Point(w / 2, h - 75));

    // Later children draw on top.
    for (eng::Node* part : std::initializer_list<eng::Node*>{
             radar_.get(), feed_.get(), clockLabel_, livesLabel_, fightMenu_, spectatorMenu_, cog_,
             pickUpIcon_, joypad_.get(), ammoMeter_.get(), heartMeter_.get(), scoreScreen_.get(),
             menuScreen_.get(), chatPreview_, viewedRow_, respawnLabel_})
        if (part) addChild(part, 0);

    eng::Node* chatBackground = nullptr;
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame("streak_new.png"))
        chatBackground = eng::Scale9Sprite::createWithSpriteFrameName("streak_new.png");
    chatField_ = eng::EditBox::create(eng::Size(5, 5), chatBackground);
    if (!chatField_) return false;
    // The real field lies far off screen and is not added to the scene; what the player sees while
    // typing is chatPreview_.
    chatField_->setPosition(eng::Point(0, 2 * h));
    chatField_->setVisible(false);
    chatField_->setInputFlag(eng::EditBoxInputFlag::InitialCapsSentence);
    chatField_->setReturnType(eng::KeyboardReturnType::Done);
    chatField_->setMaxLength(kChatCodePoints);
    // From here on the edit box reports typing, return and the end of editing to the editBox
    // methods below.
    chatField_->setDelegate(this);

    auto* c = centre();
    c->addObserver(this, &HUD::onWeaponCollisionBegan, notification::WeaponCollisionBegan);
    c->addObserver(this, &HUD::onWeaponCollisionEnded, notification::WeaponCollisionEnded);
    c->addObserver(this, &HUD::onPlayerSpawn, notification::PlayerSpawn);
    c->addObserver(this, &HUD::onGrenadeChange, notification::GrenadeChange);
    c->addObserver(this, &HUD::onDeactivateScoreRow, notification::DeactivateScoreRow);
    c->addObserver(this, &HUD::onActivateScoreRow, notification::ActivateScoreRow);
    c->addObserver(this, &HUD::onScoreChanged, notification::ScoreChanged);
    c->addObserver(this, &HUD::onInstantMessageKeyboard, notification::InstantMessageKeyboard);
    // One handler serves both captures, by this player and by a peer, because the payload names
    // the scoring team.
    c->addObserver(this, &HUD::onFlagCaptured, notification::LocalFlagCaptured);
    c->addObserver(this, &HUD::onFlagCaptured, notification::PeerFlagCaptured);
    c->addObserver(this, &HUD::onPlayerSetup, notification::PlayerSetup);
    const struct {
        const char* name;
        void (HUD::*handler)(eng::Ref*);
    } hooks[] = {
        {notification::PressL1Button, &HUD::onGrenade},
        {notification::Press2Button, &HUD::onReload},
        {notification::PressUButton, &HUD::onZoom},
        {notification::Press4Button, &HUD::onWeaponSwitch},
        {notification::Press1Button, &HUD::onGrenadeSwitch},
        {notification::PressStartButton, &HUD::onMenuScreen},
        {notification::Press3Button, &HUD::onPunch},
        {notification::PressRButton, &HUD::onPickUpWeapon},
        {notification::PressLButton, &HUD::onPickUpDualWeapon},
    };
    // Pad buttons call the handlers directly and skip the visibility test in pressButton, so a
    // handler has to check for itself whether its action is allowed now.
    for (const auto& hook : hooks) c->addObserver(this, hook.handler, hook.name);
    return true;
}

// The frame step.

void HUD::updateStep(float dt) {
    // These timers count the time since the last action of each kind; the handlers compare them
    // with their guard times to limit repeated presses.
    pickUpAge_ += dt;
    grenadeTimer_ += dt;
    meleeTimer_ += dt;
    reloadTimer_ += dt;
    joypad_->updateStep(dt);
    radar_->updateStep(dt);
    // The button spins at 150 degrees a second for as long as the offer lasts: after 2 seconds it
    // stands at -300. hidePickUpWeapon sets the age back to 0.
    getButton(HudButton::PickUp)->setRotation(pickUpAge_ * kPickUpSpin);
    if (ammoMeter_) ammoMeter_->updateStep(dt);
    updateButtons();
    if (timedMatch) {
        clockTick_ += dt;
        // Only decides when to refresh the display. The time itself comes from the director's
        // clock in updateClock, so the fraction dropped here does not make the match run long.
        if (clockTick_ > 1.0f) {
            updateClock();
            clockTick_ = 0;
        }
        if (livesLabel_) livesLabel_->setVisible(false);
        if (headIcon_) headIcon_->setVisible(false);
    } else if (clockLabel_) {
        clockLabel_->setVisible(false);
    }
    eng::MenuItem* grenade = getButton(HudButton::Grenade);
    grenade->setVisible(hostSoldier && hostSoldier->getGrenadeCount() > 0);
    if (grenadeCount_) grenadeCount_->setVisible(grenade->isVisible());
    updateRespawn(dt);
    // Releases at most one message a step, and only while the feed has room.
    if (!messages_.empty() && feed_->getRowCount() <= kFeedRowsBeforeNext) {
        const Message next = messages_.front();
        messages_.pop_front();
        addMessageAlt(next.text, next.colour, next.seconds);
    }
    feed_->updateStep(dt);
}

void HUD::updateButtons() {
    Weapon* primary = primaryWeapon();
    // A reload must be possible and useful: rounds in reserve, no reload running and a clip that
    // is not full. With 10 of 30 in the clip and 60 in reserve the button shows; with 30 of 30 it
    // does not.
    getButton(HudButton::Reload)
        ->setVisible(primary && primary->getAmmo() > 0 && !primary->isReloading() &&
                     primary->getClip() < primary->getClipCapacity());
    getButton(HudButton::Zoom)->setVisible(primary != nullptr);
    if (zoomLabel_) zoomLabel_->setVisible(primary != nullptr);
}

void HUD::updateRespawn(float dt) {
    const bool respawning = isRespawning();
    const float left = respawning ? soldierManager->getRespawnTime() : 0;
    if (respawnLabel_) {
        respawnLabel_->setVisible(respawning);
        // The fraction is cut off, so 4.9 seconds left reads as 4.
        if (respawning) respawnLabel_->setString("RESPAWNING: " + std::to_string(static_cast<int>(left)));
    }
    // The panel covers only the middle of the wait. In a wait of 10 seconds it opens just under 7
    // seconds left and closes again at 2, leaving the view free before the soldier returns.
    const bool inWait = left > 2 && left < 7;
    // The clock runs only in timed matches; elsewhere its reading means nothing.
    const bool clockOut = timedMatch && secondsRemaining == 0;
    if (isMatchMode()) {
        scoreScreen_->updateStep(dt);
        // Asked for again in each step while respawning, so an open chat or an expired clock holds
        // the score panel up beyond the middle of the wait.
        if (respawning) scoreScreen_->showScreen(inWait || chatOpen || clockOut, false);
    } else {
        menuScreen_->updateStep(dt);
        if (respawning) menuScreen_->showScreen(inWait || clockOut);
    }
}

// Starts the countdown again from the full gameTime; the start time is taken anew so that the time
// before this call does not count.
void HUD::restartClock() {
    elapsedSeconds_ = 0;
    lastClockTime_ = clockSeconds();
    secondsRemaining = gameTime;
}

void HUD::updateClock() {
    const int64_t now = clockSeconds();
    // A steady source never runs backwards; a zeroed start counts everything.
    if (now > lastClockTime_) elapsedSeconds_ += now - lastClockTime_;
    lastClockTime_ = now;
    // With gameTime 300 and 12 seconds elapsed this gives 288. The floor at zero keeps an overrun
    // from showing a negative time.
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

// Buttons and their handlers.

bool HUD::isButtonShown(HudButton which) const {
    eng::MenuItem* button = getButton(which);
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    auto* menu = dynamic_cast<eng::Menu*>(button->getParent());
    if (!menu || !menu->isEnabled()) return false;
    // Visibility is tested on each node up to the root, since a hidden parent hides the button
    // too. That is how hiding a whole menu, or the HUD itself, also stops its buttons from being
    // pressed.
    for (const eng::Node* n = menu; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The result tells the caller whether the press reached a button; one that is hidden or disabled
// ignores it and gives false.
bool HUD::pressButton(HudButton which) {
    if (!isButtonShown(which)) return false;
    getButton(which)->activate();
    return true;
}

bool HUD::buttonAt(const eng::Point& point, HudButton* found) const {
    // Goes in enum order, so where two buttons overlap the one declared first wins.
    for (int i = 0; i < kHudButtonCount; ++i) {
        const auto which = static_cast<HudButton>(i);
        if (!isButtonShown(which)) continue;
        eng::MenuItem* button = getButton(which);
        // The button's rectangle is in its parent's coordinates, so the point is converted to the
        // menu's space and not to the button's own.
        const eng::Point local = button->getParent()->convertToNodeSpace(point);
        if (!button->rect().containsPoint(local)) continue;
        if (found) *found = which;
        return true;
    }
    return false;
}

void HUD::onPunch(eng::Ref*) {
    // The timer restarts only when an attack is carried out, so a refused press does not lengthen
    // the wait.
    if (meleeTimer_ <= kMeleeGuard || !hostSoldier || hostSoldier->isDead()) return;
    hostSoldier->meleeAttack();
    meleeTimer_ = 0;
}

void HUD::onGrenade(eng::Ref*) {
    // In the two match modes no grenade can be thrown once less than a second is left.
    if (isMatchMode() && secondsRemaining < 1) return;
    if (!hostSoldier || hostSoldier->isDead() || grenadeTimer_ <= kGrenadeGuard) return;
    hostSoldier->throwDual();
    grenadeTimer_ = 0;
}

void HUD::onReload(eng::Ref*) {
    // The button's visibility stands for the reload conditions that updateButtons works out, so a
    // press from the pad follows the same rule as one on the screen.
    if (!getButton(HudButton::Reload)->isVisible() || !hostSoldier || hostSoldier->isDead() ||
        reloadTimer_ <= kReloadGuard)
        return;
    playEffect(kButtonSound);
    if (Weapon* primary = primaryWeapon()) primary->reloadWeapon();
    reloadTimer_ = 0;
}

void HUD::onZoom(eng::Ref*) {
    playEffect(kButtonSound);
    // Posted before the weapon is looked at, so listeners hear of the press even when there is no
    // weapon, as for a spectator.
    centre()->postNotification(notification::ZoomPressed);
    if (Weapon* primary = primaryWeapon()) {
        primary->changeZoomLevel();
        // Read after the change, so the label shows the new level.
        if (zoomLabel_) zoomLabel_->setString(primary->getZoomLabel());
    }
}

void HUD::onSwitch(eng::Ref*) {
    playEffect(kButtonSound);
    centre()->postNotification(notification::SwitchView);
}

void HUD::onWeaponSwitch(eng::Ref*) {
    playEffect(kButtonSound);
    if (!hostSoldier) return;
    hostSoldier->switchWeapons();
    // The weapon in hand may have changed, and the label shows the level of the one now held.
    refreshZoomLabel();
}

void HUD::onGrenadeSwitch(eng::Ref*) {
    // With fewer than two entries there is nothing to switch to, so the press makes no sound
    // either.
    if (!hostSoldier || !hostSoldier->getGrenades() || hostSoldier->getGrenades()->count() < 2) return;
    playEffect(kButtonSound);
    hostSoldier->switchGrenades();
}

void HUD::onPickUpWeapon(eng::Ref*) {
    // Keeps the pad's button from asking for a weapon while no offer stands on the screen.
    if (!getButton(HudButton::PickUp)->isVisible()) return;
    centre()->postNotification(notification::WeaponPickUp, eng::String::create(""));
}

void HUD::onPickUpDualWeapon(eng::Ref*) {
    if (!getButton(HudButton::DualPickUp)->isVisible()) return;
    centre()->postNotification(notification::WeaponPickUp, eng::String::create("YES"));
}

void HUD::onMenuScreen(eng::Ref*) {
    // The comparison relies on the order of the game type values; anything outside the range from
    // training to local co-op has no menu here.
    if (gameOver || gameType > kGameTypeLocalCoop || gameType < kGameTypeTraining) return;
    switch (gameType) {
        case kGameTypeTraining:
            if (PAUSED)
                menuScreen_->resumeTraining();
            else
                menuScreen_->pauseTraining();
            break;
        case kGameTypeSurvival:
            if (PAUSED)
                menuScreen_->resumeSurvival();
            else if (!isRespawning())
                menuScreen_->pauseSurvival();
            break;
        case kGameTypeOnlineCoop:
        case kGameTypeLocalCoop:
            // Co-op goes by whether the panel is showing, while training and survival go by
            // PAUSED. In survival and co-op, respawning blocks opening the menu but not closing
            // it.
            if (menuScreen_->showing)
                menuScreen_->resumeCoop();
            else if (!isRespawning())
                menuScreen_->pauseCoop();
            break;
        default:
            onScoreScreen();
            break;
    }
}

void HUD::onScoreScreen(eng::Ref*) {
    // While respawning, updateRespawn decides about this panel, so the button leaves it alone.
    if (gameOver || isRespawning()) return;
    playEffect(kPanelSound);
    if (scoreScreen_->isHidden())
        scoreScreen_->showScreen(true, true);
    else
        scoreScreen_->showScreen(false, false);
}

// Without a primary weapon the label keeps its last text; updateButtons hides it in that case.
void HUD::refreshZoomLabel() {
    if (Weapon* primary = primaryWeapon())
        if (zoomLabel_) zoomLabel_->setString(primary->getZoomLabel());
}

void HUD::refreshGrenadeCount() {
    if (grenadeCount_ && hostSoldier)
        grenadeCount_->setString(std::to_string(hostSoldier->getGrenadeCount()));
}

// The pick-up offer.

void HUD::setTopLabelsShown(bool shown) {
    // A timed match shows the clock at the top and any other the life count with the head icon, so
    // only the matching set is switched.
    if (timedMatch) {
        if (clockLabel_) clockLabel_->setVisible(shown);
        return;
    }
    if (livesLabel_) livesLabel_->setVisible(shown);
    if (headIcon_) headIcon_->setVisible(shown);
}

void HUD::weaponProxyStart(Weapon* item) {
    // Clears an earlier offer first, so moving from one weapon straight to another cannot leave
    // buttons of both on the screen.
    hidePickUpWeapon();
    if (!item) return;
    Weapon* held[] = {hostSoldier ? hostSoldier->getPrimaryWeapon() : nullptr,
                      hostSoldier ? hostSoldier->getSecondaryWeapon() : nullptr};
    bool pairable = false, sameKind = false, otherKind = false;
    // Looks at both held weapons, since either may be half of a pair. Weapons that cannot be
    // paired are skipped; the rest are sorted by whether they match the item's type.
    for (Weapon* weapon : held) {
        if (!weapon || !weapon->isDualWield()) continue;
        pairable = true;
        (weapon->getType() == item->getType() ? sameKind : otherKind) = true;
    }
    eng::MenuItem* pickUp = getButton(HudButton::PickUp);
    eng::MenuItem* dual = getButton(HudButton::DualPickUp);
    bool offerPickUp = false, offerDual = false;
    // An item that exists only as a second weapon is offered when something in hand can pair with
    // it. Without such a weapon none of the branches applies and nothing is offered.
    if (item->isDualWieldOnly() && pairable) {
        offerDual = true;
        dual->setPosition(pickPos_);
    } else if (item->isDualWield() && !item->isDualWieldPrimaryOnly() && sameKind) {
        offerDual = true;
        dual->setPosition(pickPos_);
    } else if (!item->isDualWieldOnly() && item->isDualWield() && otherKind) {
        // Here the player has a real choice: pair the item with the different weapon in hand or
        // swap for it. Both buttons show, 30 units to either side of the usual place.
        offerDual = offerPickUp = true;
        dual->setPosition(pickPos_ + eng::Point(-30, 0));
        pickUp->setPosition(pickPos_ + eng::Point(30, 0));
    } else if (!item->isDualWieldOnly()) {
        offerPickUp = true;
        pickUp->setPosition(pickPos_);
    }
    // After hideControls the flag is false, so a weapon nearby does not bring the buttons back for
    // a spectator.
    if (offerDual) dual->setVisible(controlsShown_);
    if (offerPickUp) {
        pickUp->setVisible(controlsShown_);
        pickUpIcon_->setPosition(pickUp->getPosition());
        pickUpIcon_->setVisible(true);
        pickUpIcon_->setTextureRect(item->getWeaponRect());
    }
    // The clock, or the life count and head, makes way while an offer is up; hidePickUpWeapon
    // brings it back.
    if (offerDual || offerPickUp) setTopLabelsShown(false);
}

// Undoes an offer completely: both buttons hidden and parked off screen, the icon with them, the
// top labels back and the spin reset. Calling it with no offer up does no harm.
void HUD::hidePickUpWeapon() {
    const eng::Point hidden(0, screenSize.height + 1000);
    eng::MenuItem* pickUp = getButton(HudButton::PickUp);
    eng::MenuItem* dual = getButton(HudButton::DualPickUp);
    dual->setVisible(false);
    dual->setPosition(hidden);
    pickUp->setVisible(false);
    pickUp->setPosition(hidden);
    pickUpIcon_->setVisible(false);
    pickUpIcon_->setPosition(pickUp->getPosition());
    setTopLabelsShown(true);
    pickUpAge_ = 0;
    refreshZoomLabel();
}

void HUD::onWeaponCollisionBegan(eng::Ref* weapon) {
    weaponProxyStart(dynamic_cast<Weapon*>(weapon));
}

void HUD::onWeaponCollisionEnded(eng::Ref*) {
    hidePickUpWeapon();
}

// Spawn, grenades, scores and flags.

void HUD::onPlayerSpawn(eng::Ref* lives) {
    refreshZoomLabel();
    if (headIcon_) {
        // The old head goes before a new one is made; otherwise each spawn would add another on
        // top, and the skin may have changed.
        headIcon_->removeFromParent();
        headIcon_ = nullptr;
    }
    eng::RefPtr<eng::Array> avatar(AvatarRenderer::getCustomAvatarProperties());
    if (eng::Texture2D* head =
            AvatarRenderer::sharedAvatarRenderer()->getHeadTexture(avatar.get(), playerSkin)) {
        headIcon_ = eng::Sprite::createWithTexture(head);
        if (headIcon_) {
            headIcon_->setScale(0.4f);
            headIcon_->setAnchorPoint(eng::Point(0.5f, 0.5f));
            headIcon_->setPosition(headPoint_);
            headIcon_->setVisible(!timedMatch);
            addChild(headIcon_, 0);
        }
    }
    // A payload that is not a number leaves the life count as it was.
    if (auto* count = dynamic_cast<eng::Integer*>(lives)) updateLifeCount(count->getValue());
    refreshGrenadeCount();
    // Touches still held from before the spawn must not steer the new soldier.
    joypad_->cancelTouches();
}

void HUD::onGrenadeChange(eng::Ref*) {
    refreshGrenadeCount();
}

void HUD::onFlagCaptured(eng::Ref* payload) {
    auto* items = dynamic_cast<eng::Array*>(payload);
    // The team is the second entry, so a shorter payload, or one of another kind, is ignored.
    if (!items || items->count() < 2) return;
    auto* team = dynamic_cast<eng::Integer*>(items->objectAtIndex(1));
    if (!team) return;
    // Only two teams are told apart here: the value 3 is orange and anything else is announced as
    // blue.
    const bool orange = team->getValue() == kOrangeTeam;
    addMessage(feedtext::format("%s TEAM SCORED", {orange ? "ORANGE" : "BLUE"}),
               teamColors[orange ? kOrangeTeam : kBlueTeam], kFlagLineSeconds);
    // The sound depends on whose side scored, and without a local soldier it counts as the other
    // side.
    const bool ours = hostSoldier && team->getValue() == hostSoldier->getTeamId();
    playEffect(ours ? kOwnTeamScoredSound : kOtherTeamScoredSound);
}

void HUD::setMeters(float health, float power) {
    // Kept here even when the meter itself could not be built.
    health_ = health;
    power_ = power;
    if (heartMeter_) heartMeter_->setMeters(health, power);
}

void HUD::addHostPlayer() {
    if (!hostSoldier) return;
    const std::string peerId = hostSoldier->getPeerID();
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    ScoreList* list = scoreScreen_->getScoreList();
    // A match opened before the network named this player: one row, under his id
    // from now on, with what it counted so far.
    if (hostRowId_ && list->getScoreRow(*hostRowId_)) {
        // The row moves to the new id only if no other row has it already. Keeper and list are
        // changed together, since a score filed under two different ids would no longer match its
        // row.
        if (*hostRowId_ != peerId && !list->getScoreRow(peerId)) {
            keeper->changePeerId(*hostRowId_, peerId);
            list->changePeerId(*hostRowId_, peerId);
            list->updateScores();
        }
        hostRowId_ = peerId;
        return;
    }
    const std::string name = soldierName(hostSoldier);
    keeper->addPlayerScore(name, peerId, playerTeam);
    list->addSoldierScore(name, peerId, playerTeam);
    // Remembering the id lets a later call find this row again and rename it, so a change of id
    // does not add a second row.
    hostRowId_ = peerId;
}

void HUD::addPlayer(const std::string& peerId) {
    auto* soldier =
        peerSoldiers ? dynamic_cast<SoldierController*>(peerSoldiers->objectForKey(peerId)) : nullptr;
    // A spectator is nobody's opponent: no row, no blip.
    if ((soldier && soldier->getTeamId() == kTeamSpectator) || setUpAsSpectator(peerId)) {
        dropSpectator(peerId);
        return;
    }
    // The blip needs only the id, so a peer whose soldier is not there yet appears on the radar
    // now and gets his row at a later call.
    radar_->addAlert(peerId);
    if (!soldier) return;
    const std::string name = soldierName(soldier);
    // Met again (announced twice, or back after leaving): his one row, with
    // what it counted, shows him active under his current name and team.
    ScoreList* list = scoreScreen_->getScoreList();
    if (ScoreRow* row = list->getScoreRow(peerId)) {
        // An empty new name does not wipe the one already shown.
        const std::string shown = name.empty() ? row->getPlayerName() : name;
        const int team = soldier->getTeamId();
        ScoreKeeper::sharedScoreKeeper()->updatePlayer(shown, peerId, team);
        if (team != row->getTeamId()) {
            // A new team needs its total row: registered again, in the same place.
            list->addSoldierScore(shown, peerId, team);
            list->updateScores();
        } else {
            row->setPlayerName(shown);
            row->setActive(true);
        }
        return;
    }
    ScoreKeeper::sharedScoreKeeper()->addPlayerScore(name, peerId, soldier->getTeamId());
    scoreScreen_->getScoreList()->addSoldierScore(name, peerId, soldier->getTeamId());
}

// Acts only once the host has a row; before that, addHostPlayer will use the current id anyway.
void HUD::followHostPeerId() {
    if (hostRowId_) addHostPlayer();
}

void HUD::onPlayerSetup(eng::Ref* object) {
    // A player's setup may come after his row (he entered during the match, or
    // changed his name): the row shows the name the peers know him by.
    auto* entry = dynamic_cast<eng::Array*>(object);
    auto* id = entry ? entry->objectAt<eng::String>(0) : nullptr;
    auto* name = entry ? entry->objectAt<eng::String>(1) : nullptr;
    // Id and name are both needed, and an entry of the wrong type counts as missing.
    if (!id || !name || id->getString().empty()) return;
    // The local player's own row is handled by addHostPlayer.
    if (hostSoldier && id->getString() == hostSoldier->getPeerID()) return;
    // One who came in during the match may say only now that he watches.
    const auto* team = entry->count() > kSetupTeam ? entry->objectAt<eng::Integer>(kSetupTeam) : nullptr;
    if (team && team->getValue() == kTeamSpectator) {
        dropSpectator(id->getString());
        return;
    }
    ScoreRow* row = scoreScreen_->getScoreList()->getScoreRow(id->getString());
    if (!row) return;
    const std::string shown = feedtext::bounded(name->getString(), kNameCodePoints);
    // The row and the keeper receive the same shortened name, so the two do not drift apart.
    row->setPlayerName(shown);
    ScoreKeeper::sharedScoreKeeper()->renamePlayer(id->getString(), shown);
}

// Answers false when the peer is unknown or his entry is too short to hold a team, so a player
// counts as a spectator only once the network data says so.
bool HUD::setUpAsSpectator(const std::string& peerId) {
    eng::Dictionary* peers = NetworkManager::sharedNetworkManager()->getPeerPlayers();
    auto* entry = peers ? dynamic_cast<eng::Array*>(peers->objectForKey(peerId)) : nullptr;
    const auto* team =
        entry && entry->count() > kSetupTeam ? entry->objectAt<eng::Integer>(kSetupTeam) : nullptr;
    return team && team->getValue() == kTeamSpectator;
}

void HUD::dropSpectator(const std::string& peerId) {
    // Done before the row is looked up, since a peer may have a blip without a row.
    radar_->removeAlert(peerId);
    ScoreList* list = scoreScreen_->getScoreList();
    if (!list->getScoreRow(peerId)) return;
    list->removeSoldierScore(peerId);
    ScoreKeeper::sharedScoreKeeper()->removePlayerScore(peerId);
    list->updateScores();
}

// The row is only marked inactive and its score stays, so addPlayer can revive it if the player
// comes back. dropSpectator, by contrast, deletes it.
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

// The feed.

void HUD::addMessage(const std::string& text, const eng::Color3B& colour, short seconds) {
    // Messages wait here for updateStep to pass them on. Over the limit the oldest are dropped, so
    // the newest news survives a flood.
    messages_.push_back({text, colour, seconds});
    while (messages_.size() > kMessageLimit) messages_.pop_front();
}

// Goes straight to the feed past the queue, so it may appear before messages still waiting there.
void HUD::addMessageAlt(const std::string& text, const eng::Color3B& colour, short seconds) {
    feed_->addTextEvent(text, colour, seconds);
}

void HUD::updateLifeCount(int lives) {
    if (livesLabel_) livesLabel_->setString("X" + std::to_string(lives));
}

// Chat.

void HUD::onInstantMessageKeyboard(eng::Ref*) {
    playEffect(kPanelSound);
    chatField_->beginEditing();
    // This flag also tells editBoxEditingDidEnd that the text has not been dealt with yet, and it
    // keeps the score panel open during a respawn.
    chatOpen = true;
}

void HUD::editBoxTextChanged(eng::EditBox*, const std::string& text) {
    // The preview uses the same limits as the sent message, so the player sees what will go out.
    chatPreview_->setString(feedtext::bounded(text, kChatCodePoints, kChatBytes));
}

void HUD::editBoxReturn(eng::EditBox*) {
    // Cleared first, so the end-of-editing call that follows finds the chat closed and does not
    // close it again.
    chatOpen = false;
    const std::string text = feedtext::bounded(chatField_->getText(), kChatCodePoints, kChatBytes);
    // Nothing is sent for an empty text, but the chat still closes below.
    if (!text.empty())
        centre()->postNotification(notification::SendInstantMessage, eng::String::create(text));
    closeChat();
}

void HUD::editBoxEditingDidEnd(eng::EditBox*) {
    // Closed without its return key (the desktop's Escape): nothing is sent.
    if (!chatOpen) return;
    chatOpen = false;
    closeChat();
}

void HUD::closeChat() {
    chatField_->setText("");
    chatPreview_->setString("");
    // Both panels are closed whichever mode is running, and touches are dropped so that none begun
    // before or during typing carries over into play.
    scoreScreen_->showScreen(false, false);
    menuScreen_->showScreen(false);
    joypad_->cancelTouches();
}

// The spectator layout.

void HUD::hideControls() {
    // Outlasts this call: weaponProxyStart reads it later to keep the pick-up buttons hidden.
    controlsShown_ = false;
    if (ammoMeter_) ammoMeter_->setVisible(false);
    if (heartMeter_) heartMeter_->setVisible(false);
    joypad_->setVisible(false);
    if (zoomLabel_) zoomLabel_->setVisible(false);
    if (grenadeCount_) grenadeCount_->setVisible(false);
    fightMenu_->setVisible(false);
    // Each menu is both hidden or shown and disabled or enabled, because isButtonShown requires
    // the two together.
    fightMenu_->setEnabled(false);
    // Hiding the joypad changes only what is drawn, so movement and firing are turned off
    // separately.
    joypad_->disableMovement(true);
    joypad_->disableFiring(true);
    spectatorMenu_->setEnabled(true);
    spectatorMenu_->setVisible(true);
    cog_->setVisible(true);
    viewedRow_->setVisible(true);
}
