#include "frontend/MenuLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "account/LoginPrompt.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TransitionSlideInR.h"
#include "frontend/MenuTargets.h"
#include "frontend/WebPages.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "network/web/MenuWebPulls.h"
#include "shell/AMessageBox.h"
#include "shell/GameModes.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/Spinner.h"
#include "shell/StoredSettings.h"
#include "shell/WebServiceRequest.h"
#include "world/WorldGlobals.h"

namespace {

constexpr float kStepInterval = 0.1f;
constexpr int kPromotionShownLimit = 10;
constexpr size_t kNameMaxLength = 16;
constexpr const char* kDefaultName = "NOOBIE";

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

AccountInterface* account() {
    return AccountInterface::getInstance();
}

eng::Array* captions(std::initializer_list<const char*> texts) {
    eng::Array* buttons = eng::Array::create();
    for (const char* text : texts) buttons->addObject(eng::String::create(text));
    return buttons;
}

void noInternet(const char* message) {
    AMessageBox::showAlert(nullptr, "No Internet Connection", message, captions({"OK"}), nullptr, nullptr);
}

eng::Sprite* frameSprite(const std::string& name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return nullptr;
}

}  // namespace

eng::Scene* MenuLayer::scene() {
    return screenkit::sceneOf(create());
}

MenuLayer* MenuLayer::create() {
    return eng::createObject<MenuLayer>();
}

MenuLayer::~MenuLayer() {
    spinner::stop(spinner_);
    if (NetworkManagerBridge* bridge = NetworkManagerBridge::existing()) bridge->stopReachability();
}

bool MenuLayer::init() {
    if (!eng::Layer::init()) return false;
    build();
    return true;
}

void MenuLayer::setPromotionFlags() {
    auto counted = [](const char* key) { return StoredSettings::getInt(key) > kPromotionShownLimit; };
    if (ApplicationInterface::hasFenwhistleInstalled() || !ApplicationInterface::fenwhistleIsAvailable()) {
        PQ_INSTALLED = PQ_AD_SHOWN = true;
    } else if (counted(settings::kAdCount2)) {
        PQ_AD_SHOWN = true;
    }
    if (ApplicationInterface::hasTamberlineInstalled() || !ApplicationInterface::tamberlineIsAvailable()) {
        WLT_INSTALLED = WLT_AD_SHOWN = true;
    } else if (counted(settings::kAdCount3)) {
        WLT_AD_SHOWN = true;
    }
    if (ApplicationInterface::hasQuillmoorInstalled() || !ApplicationInterface::quillmoorIsAvailable() ||
        ApplicationInterface::hasBrambletonInstalled() || !ApplicationInterface::brambletonIsAvailable()) {
        KV_INSTALLED = KV_AD_SHOWN = true;
    } else if (counted(settings::kAdCount4)) {
        KV_AD_SHOWN = true;
    }
}

void MenuLayer::build() {
    playerTeam = 0;
    setKeypadEnabled(true);
    CTF_MODE = false;
    setPromotionFlags();
    leaving_ = false;
    adNumber_ = 0;
    throbPhase_ = 0;

    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const float w = window.width, h = window.height, cx = w / 2, cy = h / 2;
    quick_ = screenkit::addButton(this, "b03_mid.png", {cx, cy + 38}, "QUICK PLAY",
                                  [this](eng::Ref* r) { onQuick(r); });
    multiplayer_ = screenkit::addButton(this, "b03_mid.png", {cx, cy - 10}, "MULTIPLAYER",
                                        [this](eng::Ref* r) { onMultiplayer(r); });
    solo_ = screenkit::addButton(this, "b03_mid.png", {cx, cy - 58}, "SOLO PLAY",
                                 [this](eng::Ref* r) { onSolo(r); });
    settings_ = screenkit::addButton(this, "b03_bot.png", {cx, cy - 106}, "SETTINGS",
                                     [this](eng::Ref* r) { onAvatar(r); });
    account_ = screenkit::addButton(this, "b03_sml.png", {w - 56, 136}, "LOGIN",
                                    [this](eng::Ref* r) { onLogin(r); });
    news_ =
        screenkit::addButton(this, "b03_sml.png", {w - 56, 84}, "NEWS", [this](eng::Ref* r) { onNews(r); });
    help_ =
        screenkit::addButton(this, "b03_sml.png", {w - 56, 32}, "HELP", [this](eng::Ref* r) { onHelp(r); });
    adNumber_ = ApplicationInterface::getRandomAdNumber();
    screenkit::addButton(this, ApplicationInterface::getAdSpriteName(adNumber_).c_str(), {w - 56, 217}, "",
                         [this](eng::Ref* r) { onCrossPromoAd(r); });

    badge_ = frameSprite("badge.png");
    if (badge_) {
        badge_->setScale(0.5f);
        badge_->setPosition(multiplayer_.at + eng::Point(80, 10));
        addChild(badge_, 3);
        badgeCount_ = screenkit::atlasLabel("", 0.4f);
        if (badgeCount_) {
            badgeCount_->setAnchorPoint(eng::Point(0.5f, 0.5f));
            badgeCount_->setPosition(badge_->getPosition() + eng::Point(0.5f, -0.5f));
            addChild(badgeCount_, 4);
        }
    }
    updateUnread();
    screenkit::addOverlay(this);

    if (sndEng && !sndEng->isPlayingMusic()) sndEng->playMusicFile("presMix.mp3", 0.5f, true);
    schedule(&MenuLayer::updateThrob);

    const std::string name = StoredSettings::getString(settings::kPlayerName);
    if (name.empty() || name.size() > kNameMaxLength)
        StoredSettings::setString(settings::kPlayerName, kDefaultName);

    statusLine_ = eng::LabelTTF::create("", "Arial-BoldMT", 14);
    if (statusLine_) {
        statusLine_->setPosition(cx, 15);
        addChild(statusLine_, 6);
    }
    spinner_ = frameSprite("spin.png");
    if (spinner_) {
        spinner_->setScale(0.3f);
        spinner_->setPosition(cx, 15);
        addChild(spinner_, 10);
        spinner::start(spinner_);
    }
    updateLoginStatus();

    const int skin = StoredSettings::getInt(settings::kPlayerSkin);
    if (skin < 0 || skin >= skinCountMax) StoredSettings::setInt(settings::kPlayerSkin, 0);
    playerSkin = StoredSettings::getInt(settings::kPlayerSkin);

    account()->postPlayerProfile();
    network()->setUseHostedServer(false);
    NetworkManager::setConnectionType(kConnectionNone);
    NetworkManager::sharedNetworkManager()->startReachability();
    schedule(&MenuLayer::updateStep, kStepInterval);
}

void MenuLayer::onEnter() {
    screenkit::NamedLayer::onEnter();
    ApplicationInterface::createAdBanner();
    MenuWebPulls::onMenuEntered(*network());
    if (NetworkManagerBridge::isInternetReachable() && AccountInterface::hasCredentials() &&
        AccountInterface::autoLoginEnabled() && !AccountInterface::isPlayerAuthenticated())
        account()->login(true);
    if (StoredSettings::getBool(settings::kShowCheckSync)) {
        StoredSettings::setBool(settings::kShowCheckSync, false);
        AMessageBox::showAlert(
            [this](int b, eng::Ref* u, eng::Ref* v) { syncSuccessHandler(b, u, v); }, "Load Leaderboards?",
            "Would you like to load available leaderboard scores into the current profile?",
            captions({"NO", "YES"}), this, nullptr);
    }
}

void MenuLayer::onExit() {
    eng::Layer::onExit();
}

void MenuLayer::refreshProfileAndConfiguration() {
    NetworkManager* web = network();
    const int64_t now = web->webNow();
    if (!account()->isProfileDirty() && AccountInterface::isPlayerAuthenticated() &&
        now - web->getLastProfileEpochPull() > web->getProfileUpdateInterval())
        account()->requestPlayerProfile();
    MenuWebPulls::onMenuStep(*web);
}

void MenuLayer::updateStep(float) {
    refreshProfileAndConfiguration();
    updateLoginStatus();
}

void MenuLayer::updateThrob(float dt) {
    throbPhase_ += 5 * dt;
    if (!news_.caption) return;
    if (network()->getNewsEpoch() > FLASH_NEWS)
        news_.caption->setOpacity(static_cast<uint8_t>(std::cos(throbPhase_) * 75 + 150));
    else
        news_.caption->setOpacity(255);
}

void MenuLayer::updateUnread() {
    const int unread = network()->getUnreadMessageCount();
    if (badgeCount_) badgeCount_->setString(unread <= 9 ? std::to_string(unread) : "!");
    if (badge_) badge_->setVisible(unread > 0);
    if (badgeCount_) badgeCount_->setVisible(unread > 0);
}

void MenuLayer::updateLoginStatus() {
    const bool signedIn = AccountInterface::isPlayerAuthenticated();
    std::string status;
    if (signedIn) {
        status = "Welcome: " + StoredSettings::getString(settings::kPlayerName);
    } else if (!NetworkManagerBridge::isInternetReachable()) {
        status = "Not Online";
    } else {
        status = network()->hasCompletedSessionRequest() ? "Not Logged In" : "Session Not Acquired";
    }
    if (statusLine_ && statusLine_->getString() != status) statusLine_->setString(status);
    const bool busy = network()->isRequestingSession() || AccountInterface::isRequestingWebService();
    if (account_.caption) {
        const std::string caption = busy ? "" : (signedIn ? "LOGOUT" : "LOGIN");
        if (account_.caption->getString() != caption) account_.caption->setString(caption);
        screenkit::centreCaption(account_.caption, account_.at);
    }
    if (spinner_) spinner_->setOpacity(busy ? 255 : 0);
    updateUnread();
}

bool MenuLayer::leaveTo(eng::Scene* next) {
    if (!next) return false;
    eng::Director::sharedDirector()->replaceScene(eng::TransitionSlideInR::create(0.2f, next));
    return true;
}

void MenuLayer::onQuick(eng::Ref*) {
    if (!NetworkManagerBridge::isInternetReachable()) {
        screenkit::playSound(screenkit::kRefusalSound);
        AMessageBox::showAlert(nullptr, "No Internet Connection",
                               "Please make sure your internet connection is working.",
                               captions({"THANK YOU"}), nullptr, nullptr);
        return;
    }
    if (leaving_) return;
    leaving_ = true;
    network()->useRakNetQP();
    screenkit::playSound(screenkit::kButtonSound);
    gameType = kGameTypeOnlineMatch;
    mapType = kMapTypeMultiplayer;
    leaveTo(menu_targets::quickPlay());
}

void MenuLayer::onMultiplayer(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    if (gameType == kGameTypeSurvival) ScoreKeeper::sharedScoreKeeper()->clearScores();
    network()->setUseHostedServer(false);
    leaveTo(menu_targets::gameTypeMenu());
}

void MenuLayer::onSolo(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    s_bSinglePlayer = false;
    screenkit::playSound(screenkit::kButtonSound);
    leaveTo(menu_targets::soloMenu());
}

void MenuLayer::onAvatar(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    leaveTo(menu_targets::settingsHub());
}

void MenuLayer::onLogin(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    if (AccountInterface::isPlayerAuthenticated()) {
        const std::string question = "Are you sure you want to logout? " + AccountInterface::getPlayerEmail();
        // The scores go up before the answer, while the account still holds them.
        account()->setProfileDirty(ProfileDirtyFlag::Scores);
        account()->postPlayerProfile();
        AMessageBox::showAlert([this](int b, eng::Ref* u, eng::Ref* v) { logoutMessageBoxHandler(b, u, v); },
                               "LOGOUT", question, captions({"NO", "YES"}), this, nullptr);
        return;
    }
    if (!NetworkManagerBridge::isInternetReachable()) noInternet("Enable your internet connection to login!");
    if (AccountInterface::hasCredentials() && AccountInterface::autoLoginEnabled())
        account()->login(true);
    else
        LoginPrompt::showInputPrompt(this, &MenuLayer::onAfterLogin);
}

void MenuLayer::logoutMessageBoxHandler(int button, eng::Ref*, eng::Ref*) {
    if (button != 1) return;
    account()->logout();
    updateLoginStatus();
}

void MenuLayer::onHelp(eng::Ref*) {
    if (!NetworkManagerBridge::isInternetReachable())
        noInternet("Enable your internet connection to access Tallow Troop Help!");
    screenkit::playSound(screenkit::kButtonSound);
    AMessageBox::showAlert([this](int b, eng::Ref* u, eng::Ref* v) { helpMessageBoxHandler(b, u, v); },
                           "Online Help",
                           "Open the Tallow Troop online support website?  This action will leave the app.",
                           captions({"CANCEL", "OPEN"}), this, nullptr);
}

std::string MenuLayer::getDiagnosticBody() {
    const NetworkManager* web = network();
    const std::string line = "%0D%0A";
    return line + line + web->urlEncode("--PLEASE WRITE ABOVE THIS LINE--") + line +
           web->urlEncode("------KV2-Diagnostics--START----") + line +
           web->urlEncode(ApplicationInterface::getDiagnosticProperties()) + line +
           web->urlEncode("------KV2-Diagnostics--END------") + line +
           web->urlEncode("--PLEASE WRITE BELOW THIS LINE--") + line + line;
}

void MenuLayer::helpMessageBoxHandler(int button, eng::Ref*, eng::Ref*) {
    if (button != 1) return;
    // The support pages live on the product's https site, as the other pages do.
    ApplicationInterface::openURL(WebPages::pageAddress(WebPages::kHelpCenterPath) +
                                  "?subject=Support&body=" + getDiagnosticBody());
}

void MenuLayer::onNews(eng::Ref*) {
    if (!NetworkManagerBridge::isInternetReachable())
        noInternet("Enable your internet connection to see up to date Tallow Troop News!");
    if (leaving_) return;
    FLASH_NEWS = std::max(FLASH_NEWS, static_cast<int>(network()->getNewsEpoch()));
    StoredSettings::setInt(settings::kFlashNews, FLASH_NEWS);
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    leaveTo(menu_targets::newsPage());
}

void MenuLayer::onCrossPromoAd(eng::Ref*) {
    ApplicationInterface::adClicked(adNumber_);
}

void MenuLayer::syncSuccessHandler(int button, eng::Ref*, eng::Ref*) {
    if (button != 1) return;
    SCORE_SYNC = true;
    StoredSettings::setBool(settings::kScoreSync, true);
    account()->setProfileDirty(ProfileDirtyFlag::Scores);
    LeaderBoardBridge::sharedLeaderBoardBridge()->getServerScores();
    AchievementBridge::sharedAchievementBridge()->getServerProgress();
}

void MenuLayer::keyBackClicked() {
    ApplicationInterface::exit();
}
