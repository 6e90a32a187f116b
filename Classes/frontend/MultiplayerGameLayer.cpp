/*
 * Builds the column of connection choices and turns a press into a network route and a change of
 * scene. init() lays out the buttons, then updateStep() polls the game-service sign-in and adjusts
 * ONLINE and LOGOUT to it. The two ways into play set the route and the shared game type before
 * they build the next scene. They and BACK share leaving_, which lets the first of them through
 * and makes later presses do nothing while the slide runs.
 */
#include "frontend/MultiplayerGameLayer.h"

#include "PlatformClasses/GPGSStateManager.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frontend/GameTypeLayer.h"
#include "frontend/MenuColumn.h"
#include "frontend/MenuTargets.h"
#include "frontend/QuickPlayRoute.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/SharedGlobals.h"

namespace {

constexpr float kStepInterval = 0.25f;
constexpr uint8_t kDisabledOpacity = 100;

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

// The game-service mark, a child of a caption (in its coordinates).
eng::Sprite* addMark(eng::LabelAtlas* caption, const eng::Point& at, float scale) {
    // A sheet without this frame gives no mark and the button works without it, so callers must be
    // ready for null.
    if (!caption || !eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame("googlePlus.png"))
        return nullptr;
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("googlePlus.png");
    if (!mark) return nullptr;
    mark->setScale(scale);
    mark->setPosition(at);
    caption->addChild(mark);
    return mark;
}

// Sets the text only when it differs, as this runs on every timer step. Centring is repeated
// because the width follows the text: "SIGNING IN" has 10 characters against 6 in "ONLINE".
void setCaption(const screenkit::FrontButton& button, const std::string& text) {
    if (!button.caption) return;
    if (button.caption->getString() != text) button.caption->setString(text);
    screenkit::centreCaption(button.caption, button.at);
}

}  // namespace

eng::Scene* MultiplayerGameLayer::scene() {
    return screenkit::sceneOf(create());
}

MultiplayerGameLayer* MultiplayerGameLayer::create() {
    return eng::createObject<MultiplayerGameLayer>();
}

bool MultiplayerGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    using frontend::columnSlot;
    using screenkit::addButton;

    // Counts the column places in use, so a button left out leaves no gap: LAN WIFI gets slot 2
    // after ONLINE and QUICK PLAY, but slot 1 in co-op.
    int slot = 0;
    online_ =
        addButton(this, "b03_mid.png", columnSlot(slot++), "ONLINE", [this](eng::Ref* r) { onOnlineGP(r); });
    onlineMark_ = addMark(online_.caption, {194, 3}, 1);
    // Co-op is not played on the quick-play servers.
    if (gameType != kGameTypeOnlineCoop)
        quickPlay_ = addButton(this, "b03_mid.png", columnSlot(slot++), "QUICK PLAY",
                               [this](eng::Ref* r) { onOnlineQP(r); });
    local_ =
        addButton(this, "b03_mid.png", columnSlot(slot++), "LAN WIFI", [this](eng::Ref* r) { onLocal(r); });
    logout_ = addButton(this, "b03_sml.png", {56, 80}, "LOGOUT", [this](eng::Ref* r) { onLogoutGP(r); });
    addMark(logout_.caption, {140, -8}, 0.5f);
    addButton(this, "b03_sml.png", {56, 32}, "BACK", [this](eng::Ref* r) { onBack(r); });
    frontend::addPromotion(this, [this](eng::Ref* r) { onPromotion(r); });
    screenkit::addOverlay(this);

    // The first look already follows the sign-in state; then every 0.25 s.
    updateStep(0);
    // The direct call above spares the player a first quarter second with LOGOUT showing while
    // signed out.
    schedule(&MultiplayerGameLayer::updateStep, kStepInterval);
    return true;
}

void MultiplayerGameLayer::keyBackClicked() {
    onBack(nullptr);
}

// Derives the look from the service's current state on each call and remembers nothing, so a
// sign-in that ends or fails is picked up on the next step.
void MultiplayerGameLayer::updateStep(float) {
    const bool signingIn = GPGSStateManager::IsAuthInProgress();
    setCaption(online_, signingIn ? "SIGNING IN" : "ONLINE");
    // Disabling the menu is what stops presses during a sign-in; the lower opacity only shows it.
    if (online_.menu) online_.menu->setEnabled(!signingIn);
    if (online_.item) online_.item->setOpacity(signingIn ? kDisabledOpacity : 255);
    if (onlineMark_) onlineMark_->setVisible(!signingIn);

    const bool signedIn = GPGSStateManager::IsAuthorized();
    if (logout_.menu) {
        logout_.menu->setVisible(signedIn);
        logout_.menu->setEnabled(signedIn);
    }
    // The caption is switched separately from the menu; hiding the menu alone would leave the word
    // LOGOUT on the screen.
    if (logout_.caption) logout_.caption->setVisible(signedIn);
}

void MultiplayerGameLayer::onOnlineGP(eng::Ref*) {
    frontend::refuse("Feature Disabled",
                     "This feature is temporarily unavailable.  It should be enabled in the next update.");
}

void MultiplayerGameLayer::onOnlineQP(eng::Ref*) {
    if (leaving_) return;
    screenkit::playSound(screenkit::kButtonSound);
    if (frontend::refusedOffline()) return;
    // Set only after the offline check, so a refused press leaves the buttons usable for another
    // try.
    leaving_ = true;
    // nextScene() only picks the screen, unlike QuickPlayRoute::begin(), so the route, game type
    // and map type have to be set here first.
    network()->useRakNetQP();
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    screenkit::leaveTo(QuickPlayRoute::nextScene(false), screenkit::Move::Deeper);
}

void MultiplayerGameLayer::onLocal(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = false;
    screenkit::playSound(screenkit::kButtonSound);
    network()->useRakNetLAN();
    // Swaps the online type for its local counterpart, keeping the choice between match and co-op.
    // A type that is already local fits neither branch and stays as it is.
    if (gameType == kGameTypeOnlineMatch)
        gameType = kGameTypeLocalMatch;
    else if (gameType == kGameTypeOnlineCoop)
        gameType = kGameTypeLocalCoop;
    screenkit::leaveTo(menu_targets::localNetworkBrowser(), screenkit::Move::Deeper);
}

void MultiplayerGameLayer::onLogoutGP(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    network()->useGooglePlay();
    network()->unauthenticateLocalPlayer();
    // Hides the button at once instead of waiting for the timer. The next updateStep() sets it
    // again from IsAuthorized(), so it comes back if the player is still signed in then.
    if (logout_.menu) {
        logout_.menu->setVisible(false);
        logout_.menu->setEnabled(false);
    }
    if (logout_.caption) logout_.caption->setVisible(false);
}

void MultiplayerGameLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(GameTypeLayer::scene(), screenkit::Move::Back);
}

void MultiplayerGameLayer::onPromotion(eng::Ref*) {
    frontend::openPromotion();
}
