/*
 * Runs the scoreboard panel as a small fade machine: showScreen and endGame only set the wanted
 * state, and updateStep moves the opacity towards it, parks or places the panel and plays the
 * closing animation. Nothing appears or disappears unless updateStep keeps being called. The
 * button handlers either close the panel through showScreen or post a notification for others to
 * act on. Button faces are separate children of the screen, so they have to be shown and hidden
 * together with their menu items.
 */
#include "modes/screens/ScoreScreen.h"

#include <algorithm>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Array.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "modes/screens/FeedText.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "network/NetworkManager.h"
#include "network/RakNetDelegate.h"
#include "shell/AMessageBox.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"

namespace {

// Opacity units per second: a full fade over 255 units takes about a quarter of a second.
constexpr float kFadeRate = 1000;
constexpr float kEndAnimation = 3;
const eng::Point kHiddenPoint(-10000, -10000);
constexpr int kButtonSound = 4;
// Server names come from stored lists and the web service.
constexpr size_t kServerNameCodePoints = 40;

eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

void buttonSound() {
    if (sndEng) sndEng->playSound(kButtonSound);
}

// The order of the names matters: the alert answers with the zero-based position of the pressed
// title.
eng::Array* titles(std::initializer_list<const char*> names) {
    eng::Array* items = eng::Array::create();
    for (const char* name : names) items->addObject(eng::String::create(name));
    return items;
}

}  // namespace

ScoreScreen* ScoreScreen::create() {
    return eng::createObject<ScoreScreen>();
}

// Pairs with the addObserver call at the end of init, so that no later notification reaches a
// destroyed screen.
ScoreScreen::~ScoreScreen() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// The position is relative to the menu, which itself sits at the centre, so menu_ must exist
// before the first call. Null when the item can't be created, which makes init fail.
eng::MenuItem* ScoreScreen::addButton(const eng::Point& at, void (ScoreScreen::*handler)(eng::Ref*)) {
    eng::MenuItemSprite* button =
        eng::MenuItemSprite::create(frameSprite("b03_sq.png"), nullptr, this, handler);
    if (!button) return nullptr;
    button->setPosition(at);
    menu_->addChild(button);
    return button;
}

// Icons hang on the screen and not on the menu, so the centre is added here; the same offset then
// puts an icon exactly on its button.
eng::Sprite* ScoreScreen::addIcon(const char* frame, const eng::Point& at, float scale) {
    eng::Sprite* icon = frameSprite(frame);
    icon->setPosition(eng::Point(centre_.x + at.x, centre_.y + at.y));
    icon->setScale(scale);
    addChild(icon);
    return icon;
}

bool ScoreScreen::init() {
    if (!eng::Node::init()) return false;
    centre_ = eng::Point(screenSize.width / 2, screenSize.height / 2);
    background_ = eng::Sprite::create("title_ret2_new.png");
    if (!background_) background_ = eng::Sprite::create();
    background_->setPosition(centre_);
    background_->setOpacity(180);
    background_->setColor({100, 100, 100});
    const eng::Size image = background_->getContentSize();
    background_->setScaleY(0.7f);
    // Makes the drawn width 1.48 times the drawn height whatever the image's shape. A 1024 x 512
    // image gets a horizontal scale of 0.518 and is drawn about 530 x 358. The width test avoids a
    // division by zero for the empty fallback sprite.
    background_->setScaleX(image.width > 0 ? 0.7f * 1.48f * image.height / image.width : 0.7f);
    addChild(background_);

    list_ = ScoreList::create();
    if (!list_) return false;
    list_->setPosition(centre_);
    addChild(list_);

    menu_ = eng::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(centre_);
    addChild(menu_);
    const eng::Point quitAt(-160, -105), chatAt(160, -105), recordAt(160, -55), closeAt(168, 111);
    quit_ = addButton(quitAt, &ScoreScreen::onQuit);
    chat_ = addButton(chatAt, &ScoreScreen::onChat);
    record_ = addButton(recordAt, &ScoreScreen::onRecord);
    close_ = addButton(closeAt, &ScoreScreen::onClose);
    if (!quit_ || !chat_ || !record_ || !close_) return false;
    close_->setScale(0.7f);

    quitCaption_ = eng::LabelTTF::create("QUIT", "Arial-BoldMT", 16);
    serverLabel_ = eng::LabelTTF::create("", "Arial-BoldMT", 22);
    if (!quitCaption_ || !serverLabel_) return false;
    quitCaption_->setPosition(eng::Point(centre_.x + quitAt.x, centre_.y + quitAt.y));
    addChild(quitCaption_);
    serverLabel_->setPosition(eng::Point(centre_.x, centre_.y - 103));
    serverLabel_->setVisible(false);
    addChild(serverLabel_);
    // No video recording on this platform: the plain record icon.
    recordIcon_ = addIcon("vid.png", recordAt, 0.8f);
    closeIcon_ = addIcon("exit.png", closeAt, 0.7f);
    chatIcon_ = addIcon("msg.png", chatAt, 1);

    gameOver_ = eng::LabelAtlas::create("GAME OVER", "font02_new.png", 32, 32, ' ');
    if (!gameOver_) return false;
    gameOver_->setDrawWidth(24);
    gameOver_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    gameOver_->setColor({255, 255, 0});
    gameOver_->setPosition(eng::Point(centre_.x + 20, centre_.y + 100));
    gameOver_->setScale(0.5f);
    gameOver_->setVisible(false);
    addChild(gameOver_);

    // Matches the initial shown_ = false and opacity_ = 0, so the panel starts in the same state a
    // finished fade-out leaves it in.
    setVisible(false);
    setPosition(kHiddenPoint);
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, &ScoreScreen::onPlayerIdentified,
                                                                     notification::PlayerIdentified);
    return true;
}

// Visibility and enabling change together so that an unseen button takes no taps. The face may be
// null.
void ScoreScreen::setButtonShown(eng::MenuItem* button, eng::Node* face, bool shown) {
    button->setVisible(shown);
    button->setEnabled(shown);
    if (face) face->setVisible(shown);
}

// With both flags false the buttons are left as they are, so they don't vanish before the panel
// has faded. Showing without buttons hides quit, record and close. The chat button is not touched
// here.
void ScoreScreen::showScreen(bool show, bool withButtons) {
    if (withButtons || show) {
        setButtonShown(quit_, quitCaption_, withButtons);
        setButtonShown(record_, recordIcon_, withButtons);
        setButtonShown(close_, closeIcon_, withButtons);
    }
    shown_ = show;
}

void ScoreScreen::updateStep(float dt) {
    recordTimer_ += dt;
    // Clamping lets a long frame finish the fade without overshooting. At 60 frames a second each
    // step is about 16.7 units, so a full fade takes 16 frames.
    opacity_ = std::clamp(opacity_ + (shown_ ? kFadeRate : -kFadeRate) * dt, 0.0f, 255.0f);
    setOpacity(static_cast<uint8_t>(opacity_));
    // Parking waits for zero opacity, otherwise the fade-out would never be seen.
    if (!shown_ && opacity_ <= 0) {
        setVisible(false);
        setPosition(kHiddenPoint);
    } else {
        setVisible(true);
        setPosition(eng::Point(0, 0));
    }
    // The countdown runs only while the panel is wanted on screen. For the first 1.5 s d stays 1,
    // holding the label at scale 2 and 75 right of the centre; then it shrinks towards its place
    // from init. With 0.75 s left d is 0.5, giving scale 1.25 at offset (47.5, 50).
    if (shown_ && endAnimation_ > 0) {
        endAnimation_ = std::max(0.0f, endAnimation_ - dt);
        const float d = std::clamp(endAnimation_ / 1.5f, 0.0f, 1.0f);
        gameOver_->setScale((1 - d) * 0.5f + 2 * d);
        gameOver_->setPosition(eng::Point(centre_.x + (1 - d) * 20 + 75 * d, centre_.y + (1 - d) * 100));
    }
    // Runs even when the panel is hidden, so the list's options button keeps timing out.
    list_->updateStep(dt);
}

void ScoreScreen::endGame() {
    endAnimation_ = kEndAnimation;
    gameOver_->setVisible(true);
    showScreen(true, false);
    setButtonShown(quit_, quitCaption_, false);
    // Chat needs this call of its own because showScreen leaves it alone.
    setButtonShown(chat_, chatIcon_, false);
    setButtonShown(record_, recordIcon_, false);
    setButtonShown(close_, closeIcon_, false);
}

// Gives an empty id when there is neither an active row nor a local soldier.
std::string ScoreScreen::getBestPlayerId() const {
    if (ScoreRow* best = list_->getActiveScoreRowAt(0)) return best->getPeerId();
    return hostSoldier ? hostSoldier->getPeerID() : std::string();
}

// The background stops at 150 so it stays translucent behind a fully opaque list.
void ScoreScreen::setOpacity(uint8_t opacity) {
    list_->setOpacity(opacity);
    menu_->setOpacity(opacity);
    background_->setOpacity(std::min<uint8_t>(opacity, 150));
}

// The payload carries a peer id and its identity text; anything that doesn't parse as such a pair
// is ignored. An unknown peer only skips the row update, and the server name is still refreshed on
// a hosted server.
void ScoreScreen::onPlayerIdentified(eng::Ref* payload) {
    auto pair = TextPair::fromArray(payload);
    if (!pair) return;
    if (ScoreRow* row = list_->getScoreRow(pair->first)) row->setIdentity(pair->second);
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    if (!network->isUsingHostedServer()) return;
    serverLabel_->setString(
        feedtext::bounded(network->getRakNetInstance()->getCurrentServerName(), kServerNameCodePoints));
    serverLabel_->setVisible(true);
}

void ScoreScreen::onQuit(eng::Ref*) {
    buttonSound();
    const bool online = gameType == kGameTypeOnlineMatch;
    AMessageBox::showAlert(
        [online](int button, eng::Ref*, eng::Ref*) {
            if (button != 1) return;
            if (online) ApplicationInterface::prepareInterstitial();
            eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::QuitGame);
        },
        "Confirm Quit",
        online ? "Watch an Ad to quit the match early?" : "Are you sure you want to quit the match?",
        titles({"CANCEL", "QUIT"}), nullptr, nullptr);
}

void ScoreScreen::onChat(eng::Ref*) {
    buttonSound();
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(
        notification::InstantMessageKeyboard);
}

void ScoreScreen::onRecord(eng::Ref*) {
    // Taps count only once updateStep has added up half a second.
    if (recordTimer_ < 0.5f) return;
    buttonSound();
    // Recording is not offered here, so the panel just closes.
    showScreen(false, false);
}

void ScoreScreen::onClose(eng::Ref*) {
    buttonSound();
    showScreen(false, false);
}
