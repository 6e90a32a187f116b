/*
 * Builds the menu of online game types and carries out its choices. The handlers that start a game
 * write the shared mode globals and the network manager's player limit first and build the next
 * screen last, so that screen is created with the new mode in place. The leaving_ flag lets one
 * scene change through and ignores later ones, while refusals and the leaderboard leave it unset
 * because the menu stays in use.
 */
#include "frontend/GameTypeLayer.h"

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frontend/MenuColumn.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuTargets.h"
#include "frontend/MultiplayerGameLayer.h"
#include "frontend/QuickPlayRoute.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/SharedGlobals.h"

namespace {

constexpr int kCoopPlayers = 2;
constexpr int kMatchPlayers = 4;
constexpr int kCustomPlayers = 8;
constexpr int kKillsBoard = 2;
constexpr float kSubCaptionScale = 0.28f;

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

}  // namespace

eng::Scene* GameTypeLayer::scene() {
    return screenkit::sceneOf(create());
}

GameTypeLayer* GameTypeLayer::create() {
    return eng::createObject<GameTypeLayer>();
}

bool GameTypeLayer::init() {
    if (!eng::Layer::init()) return false;
    // Turns on key events, so the device's back key can reach keyBackClicked.
    setKeypadEnabled(true);
    using frontend::columnSlot;
    using screenkit::addButton;

    const screenkit::FrontButton coop =
        addButton(this, "b03_top.png", columnSlot(0), "SURVIVAL", [this](eng::Ref* r) { onCoOp(r); });
    // Lifts SURVIVAL to 5 points below the button's centre, making room for the smaller CO-OP line
    // at 15 below.
    if (coop.caption) coop.caption->setPositionY(coop.at.y - 5);
    if (eng::LabelAtlas* sub = screenkit::atlasLabel("CO-OP", kSubCaptionScale)) {
        const float n = static_cast<float>(sub->getString().size());
        // Centred by hand for its own scale: at advance 24, five characters are 5 * 24 * 0.28 =
        // 33.6 wide, so the line starts 16.8 left of the centre.
        sub->setPosition(coop.at.x - n * screenkit::kAtlasAdvance * kSubCaptionScale / 2, coop.at.y - 15);
        addChild(sub, 2);
    }
    addButton(this, "b03_mid.png", columnSlot(1), "DEATHMATCH", [this](eng::Ref* r) { onDM(r); });
    addButton(this, "b03_mid.png", columnSlot(2), "CUSTOM", [this](eng::Ref* r) { onCG(r); });
    friends_ = addButton(this, "b03_mid.png", columnSlot(3), "FRIENDS", [this](eng::Ref* r) { onFL(r); });
    addButton(this, "b03_bot.png", columnSlot(4), "SCORES", [this](eng::Ref* r) { onLB(r); });
    addButton(this, "b03_sml.png", {56, 32}, "BACK", [this](eng::Ref* r) { onBack(r); });
    frontend::addPromotion(this, [this](eng::Ref* r) { onPromotion(r); });

    // Read once here; messages arriving while the menu is open do not change the badge.
    const int unread = network() ? network()->getUnreadMessageCount() : 0;
    // Without unread messages or without the loaded frame, badge_ and badgeCount_ stay null, and
    // their getters return null.
    if (unread > 0 && eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame("badge.png")) {
        badge_ = eng::Sprite::createWithSpriteFrameName("badge.png");
        if (badge_) {
            badge_->setScale(0.5f);
            badge_->setPosition(friends_.at + eng::Point(80, 10));
            addChild(badge_, 3);
            // The badge has room for one character: 9 shows as "9", 10 as "!".
            badgeCount_ = screenkit::atlasLabel(unread <= 9 ? std::to_string(unread) : "!", 0.4f);
            if (badgeCount_) {
                // Anchored at its middle so that it can take the badge's own position, with a
                // half-point nudge.
                badgeCount_->setAnchorPoint(eng::Point(0.5f, 0.5f));
                badgeCount_->setPosition(badge_->getPosition() + eng::Point(0.5f, -0.5f));
                addChild(badgeCount_, 4);
            }
        }
    }
    screenkit::addOverlay(this);
    return true;
}

void GameTypeLayer::keyBackClicked() {
    // The handlers ignore their sender, so null will do.
    onBack(nullptr);
}

void GameTypeLayer::onCoOp(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = false;
    network()->setMaxPlayers(kCoopPlayers);
    screenkit::playSound(screenkit::kButtonSound);
    // The mode is set before MultiplayerGameLayer::scene() runs in the call below, so the new
    // screen is built under it.
    gameType = kGameTypeOnlineCoop;
    mapType = kMapTypeSurvival;
    screenkit::leaveTo(MultiplayerGameLayer::scene(), screenkit::Move::Deeper);
}

// Follows the steps of onCoOp with a limit of 4 and the match mode and map type, and fades instead
// of sliding.
void GameTypeLayer::onDM(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = false;
    screenkit::playSound(screenkit::kButtonSound);
    network()->setMaxPlayers(kMatchPlayers);
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    screenkit::leaveTo(MultiplayerGameLayer::scene(), screenkit::Move::Fade);
}

void GameTypeLayer::onCG(eng::Ref*) {
    if (leaving_) return;
    screenkit::playSound(screenkit::kButtonSound);
    // Checked before leaving_ and the globals are touched, so a refused press leaves the menu
    // usable and the previous mode in place.
    if (frontend::refusedOffline()) return;
    leaving_ = true;
    s_bSinglePlayer = false;
    network()->useRakNetCustom();
    network()->setMaxPlayers(kCustomPlayers);
    // Custom rooms share the game and map type of DEATHMATCH; what differs is the server choice
    // and the limit of 8 set above.
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    screenkit::leaveTo(QuickPlayRoute::nextScene(true), screenkit::Move::Deeper);
}

void GameTypeLayer::onFL(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    // The connection is tested before the sign-in, so a player who is both offline and signed out
    // is told about the connection. Refusals appear even once leaving_ is set; the scene change
    // does not.
    if (!NetworkManagerBridge::isInternetReachable()) {
        frontend::refuse("No Internet Connection",
                         "Enable your internet connection to access player friends!");
    } else if (!AccountInterface::isPlayerAuthenticated()) {
        frontend::refuse("Access Denied",
                         "This feature requires you to be signed into a Tallow Troop account.");
    } else if (!leaving_) {
        leaving_ = true;
        screenkit::leaveTo(menu_targets::friendsHub(), screenkit::Move::Deeper);
    }
}

void GameTypeLayer::onLB(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    // Here the sign-in is tested first, the reverse of onFL. The leaderboard is shown without a
    // scene change, so leaving_ plays no part.
    if (!GPGSStateManager::IsAuthorized())
        frontend::refuse("Login Required", "Login to Google Play Services to view leaderboards!");
    else if (!NetworkManagerBridge::isInternetReachable())
        frontend::refuse("No Internet Connection", "Enable your internet connection to access player stats!");
    else
        LeaderBoardBridge::sharedLeaderBoardBridge()->showLeaderboard(kKillsBoard);
}

void GameTypeLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(MenuLayer::scene(), screenkit::Move::Back);
}

void GameTypeLayer::onPromotion(eng::Ref*) {
    frontend::openPromotion();
}
