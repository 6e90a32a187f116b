/*
 * Lets a room owner edit a set of room settings with arrow and toggle buttons, then hands the
 * result to the network manager and posts a notification. The editing handlers each change one
 * field of `settings` and call updateMenu, which redraws the whole panel from that struct, so the
 * labels and icons hold no state of their own. The room password is kept apart from the struct and
 * changes through its prompt or its setter. Code outside may write `settings` directly, but
 * nothing shows until updateMenu runs.
 */
#include "lobby/GameCustomizeLayer.h"

#include <cstdio>

#include "PlatformClasses/ApplicationInterface.h"
#include "account/PasswordPrompt.h"
#include "engine/Array.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "lobby/LobbyWidgets.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

using namespace lobbyui;

namespace {

// One step of a control that wraps around: past the top gives the bottom and
// below the bottom gives the top. Only the new value is compared, so a value
// outside the range steps up by one and down to the top.
int wrapStep(int value, int step, int low, int high) {
    // Match time runs from 180 to 900 in steps of 30: 900 + 30 is 930, above the top, so the
    // result is 180; 180 - 30 is 150, below the bottom, so the result is 900. An overshoot is not
    // clamped: 890 + 30 also gives 180, not 900.
    const int next = value + step;
    if (step > 0 && next > high) return low;
    if (step < 0 && next < low) return high;
    return next;
}

// A frame that is not in the cache leaves the sprite's current picture in place.
void setFrame(eng::Sprite* sprite, const std::string& frame) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (sprite && frames->hasSpriteFrame(frame)) sprite->setDisplayFrame(frames->spriteFrameByName(frame));
}

void setShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Any type other than capture the flag reads as DM, so the button has a caption even for a value
// outside the two known types.
const char* typeCaption(int type) {
    return type == kMultiplayerCaptureTheFlag ? "CTF" : "DM";
}

}  // namespace

GameCustomizeLayer* GameCustomizeLayer::create() {
    return eng::createObject<GameCustomizeLayer>();
}

// Wraps a member function as the button's callback. The lambda holds `this` without retaining it,
// so the menu must not outlive the panel. When the button cannot be built, nothing is added and
// the caller gets null.
eng::Menu* GameCustomizeLayer::addArrow(const char* frame, float dx, float dy,
                                        void (GameCustomizeLayer::*handler)(eng::Ref*)) {
    eng::Menu* menu = screenkit::buttonMenu(frame, panel + eng::Point(dx, dy),
                                            [this, handler](eng::Ref* s) { (this->*handler)(s); });
    if (menu) addChild(menu, 0);
    return menu;
}

bool GameCustomizeLayer::init() {
    if (!eng::Node::init()) return false;
    // Read once, when the panel is built; a password prepared later has to come in through
    // setRoomPassword.
    roomPassword = NetworkManager::sharedNetworkManager()->getCustomRoomPassword();
    // Base point for every position in the panel. It must be set before the first addArrow, which
    // adds its offsets to it.
    panel = eng::Point(screenSize.width - 90, screenSize.height / 2);

    mapNameLabel = atlasLabel("", 0.4f);
    minimap = screenkit::frameSprite("minimap0.PNG");
    eng::LabelAtlas* playersCaption = atlasLabel("PLAYERS", 0.4f);
    eng::LabelAtlas* timeCaption = atlasLabel("TIME", 0.4f);
    playersLabel = ttfLabel("0", "Arial-BoldMT", 20);
    timeLabel = ttfLabel("00:00", "Arial-BoldMT", 20);
    // Stops here if one is missing, because updateMenu later writes to the map, player and time
    // labels without a null test.
    if (!mapNameLabel || !minimap || !playersCaption || !timeCaption || !playersLabel || !timeLabel)
        return false;
    mapNameLabel->setPosition(panel + eng::Point(0, 52));
    minimap->setScale(0.7f);
    minimap->setPosition(panel + eng::Point(-0.5f, 25));
    playersCaption->setPosition(panel + eng::Point(-0.5f, -7));
    playersLabel->setPosition(panel + eng::Point(0, -25));
    timeCaption->setPosition(panel + eng::Point(-0.5f, -52));
    timeLabel->setPosition(panel + eng::Point(0, -70));
    for (eng::Node* node : {static_cast<eng::Node*>(mapNameLabel), static_cast<eng::Node*>(minimap),
                            static_cast<eng::Node*>(playersCaption), static_cast<eng::Node*>(playersLabel),
                            static_cast<eng::Node*>(timeCaption), static_cast<eng::Node*>(timeLabel)})
        addChild(node, 1);

    screenkit::named(addArrow("b03_left.png", -60, 25, &GameCustomizeLayer::onMapPrev), "map-back");
    screenkit::named(addArrow("b03_right.png", 60, 25, &GameCustomizeLayer::onMapNext), "map-next");
    screenkit::named(addArrow("b03_left.png", -60, -20, &GameCustomizeLayer::subPlayer), "players-down");
    screenkit::named(addArrow("b03_right.png", 60, -20, &GameCustomizeLayer::addPlayer), "players-up");
    screenkit::named(addArrow("b03_left.png", -60, -65, &GameCustomizeLayer::subTime), "time-down");
    screenkit::named(addArrow("b03_right.png", 60, -65, &GameCustomizeLayer::addTime), "time-up");

    // The type and the private buttons share one place; the owner hides one.
    const eng::Point corner = panel + eng::Point(-46, -110);
    typeButton = screenkit::named(addArrow("b03_sq.png", -46, -110, &GameCustomizeLayer::onType), "type");
    typeLabel = screenkit::addCaption(this, typeCaption(settings.type), corner);
    privateButton =
        screenkit::named(addArrow("b03_sq.png", -46, -110, &GameCustomizeLayer::onPrivate), "private");
    lockIcon = screenkit::frameSprite("unlock.png");
    lockIcon->setPosition(corner);
    addChild(lockIcon, 2);
    doneButton = addArrow("b03_sml.png", 34, -110, &GameCustomizeLayer::onDone);
    screenkit::addCaption(this, "DONE", panel + eng::Point(34, -110));
    if (!typeButton || !typeLabel || !privateButton || !doneButton) return false;
    // Shows the starting values, such as 0 players and map 0, until the lobby writes real ones and
    // calls updateMenu again.
    updateMenu();
    return true;
}

void GameCustomizeLayer::onExit() {
    // The pointer still refers to a prompt after the player has answered it, so isClosed decides
    // whether there is anything left to dismiss.
    if (passwordPrompt && !passwordPrompt->isClosed()) passwordPrompt->dismiss();
    passwordPrompt.reset();
    eng::Node::onExit();
}

// The button is disabled as well as hidden because the type button lies on the same spot. init
// leaves both shown and neither setter touches the other's button, so the owner has to call both.
void GameCustomizeLayer::setPasswordEnabled(bool enabled) {
    setShown(privateButton, enabled);
    if (privateButton) privateButton->setEnabled(enabled);
    setShown(lockIcon, enabled);
}

void GameCustomizeLayer::setCTFEnabled(bool enabled) {
    setShown(typeButton, enabled);
    if (typeButton) typeButton->setEnabled(enabled);
    setShown(typeLabel, enabled);
}

// Safe to repeat, as it only copies `settings` to the display, but it needs a completed init.
// Player count and time are shown as they are, even outside the ranges of the buttons.
void GameCustomizeLayer::updateMenu() {
    mapNameLabel->setString(toUpperString(mapName(settings.map)));
    char frame[32];
    // Map 3 gives "minimap3.PNG". The longest int takes 11 characters, so the name needs at most
    // 23 bytes with its terminator and fits the buffer.
    std::snprintf(frame, sizeof frame, "minimap%d.PNG", settings.map);
    setFrame(minimap, frame);
    playersLabel->setString(std::to_string(settings.players));
    timeLabel->setString(formatClockTime(settings.time));
    setFrame(lockIcon, settings.isPrivate ? "lock.png" : "unlock.png");
    // The offset is the one the type button gets in init; the two must move together.
    screenkit::setCaption(typeLabel, typeCaption(settings.type), panel + eng::Point(-46, -110));
}

void GameCustomizeLayer::sendCustomizationsServer() {
    NetworkManager::sharedNetworkManager()->sendCustomRoomSetup(settings.map, settings.players, settings.time,
                                                                settings.isPrivate, roomPassword);
}

void GameCustomizeLayer::sendCustomizationsLocal() {
    NetworkManager::sharedNetworkManager()->sendLocalCustomRoomSetup(settings.map, settings.players,
                                                                     settings.time, settings.type);
}

// Lowering maxPlayers does not touch the current count: with 12 players and a new limit of 8, the
// next step up gives 13, which wraps to 2.
void GameCustomizeLayer::addPlayer(eng::Ref*) {
    screenkit::playSound(screenkit::kRefusalSound);
    settings.players = wrapStep(settings.players, 1, kMinPlayers, maxPlayers);
    updateMenu();
}

// From 2 the step gives 1, below kMinPlayers, so the count jumps to maxPlayers: 8 unless
// setMaxPlayers changed it.
void GameCustomizeLayer::subPlayer(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    settings.players = wrapStep(settings.players, -1, kMinPlayers, maxPlayers);
    updateMenu();
}

void GameCustomizeLayer::addTime(eng::Ref*) {
    screenkit::playSound(screenkit::kRefusalSound);
    settings.time = wrapStep(settings.time, kTimeStep, kMinTime, kMaxTime);
    updateMenu();
}

// The negative step is what makes wrapStep test the lower bound instead of the upper one.
void GameCustomizeLayer::subTime(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    settings.time = wrapStep(settings.time, -kTimeStep, kMinTime, kMaxTime);
    updateMenu();
}

// Maps count from 0, so the top is the map count less one: with 10 maps, a step up from 9 gives 10
// and wraps to 0.
void GameCustomizeLayer::onMapNext(eng::Ref*) {
    screenkit::playSound(screenkit::kRefusalSound);
    settings.map = wrapStep(settings.map, 1, 0, ApplicationInterface::getMapCount() - 1);
    updateMenu();
}

void GameCustomizeLayer::onMapPrev(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    settings.map = wrapStep(settings.map, -1, 0, ApplicationInterface::getMapCount() - 1);
    updateMenu();
}

// A value that is neither of the two types is left unchanged.
void GameCustomizeLayer::onType(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    if (settings.type == kMultiplayerDeathmatch)
        settings.type = kMultiplayerCaptureTheFlag;
    else if (settings.type == kMultiplayerCaptureTheFlag)
        settings.type = kMultiplayerDeathmatch;
    updateMenu();
}

// The flag and the lock icon flip at once, without waiting for the prompt; its answer changes only
// roomPassword.
void GameCustomizeLayer::onPrivate(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    settings.isPrivate = !settings.isPrivate;
    if (settings.isPrivate) {
        eng::Array* buttons = eng::Array::create();
        buttons->addObject(eng::String::create("OK"));
        // The prompt masks the prepared password; turning private off keeps it.
        passwordPrompt =
            PasswordPrompt::showInputPrompt("Private Room", "Please confirm the room password:", this,
                                            &GameCustomizeLayer::onPasswordChange, buttons, roomPassword);
    }
    updateMenu();
}

// The button index is ignored, since OK is the only button offered. A null or an object that is
// not a string fails the cast and leaves the password empty.
void GameCustomizeLayer::onPasswordChange(int, eng::Ref* text) {
    auto* entered = dynamic_cast<eng::String*>(text);
    roomPassword = entered ? entered->getString() : std::string();
}

// The settings go to the network manager before the notification is posted, so whoever reacts to
// it comes after the send call. The panel does not hide itself.
void GameCustomizeLayer::onDone(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    if (form == Form::LocalNetwork)
        sendCustomizationsLocal();
    else
        sendCustomizationsServer();
    post(notification::CustomizeDone);
}
