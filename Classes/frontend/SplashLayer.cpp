/*
 * Builds the title screen and walks it through three stages: load sound, settle the account
 * sign-in, then accept a tap. The scheduled updateStep drives these stages, and its flags decide
 * what runs: soundsLoaded_ and signInSettled_ gate the prompt and the tap, triedSignIn_ limits the
 * quiet login to one attempt, and leaving_ blocks a second exit. Sign-in can settle either from a
 * notification through onLoginComplete or from updateStep finding the account client idle. Account
 * calls go through the function set in account_, so that set has to be in place before the first
 * step runs.
 */
#include "frontend/SplashLayer.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "PlatformClasses/NetworkManagerBridge.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"
#include "frontend/MenuLayer.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/Spinner.h"
#include "shell/StoredSettings.h"

namespace {

constexpr const char* kTitleMusic = "presMix.mp3";
constexpr float kMusicVolume = 0.5f;

eng::Sprite* picture(const char* name) {
    return eng::Sprite::create(name);
}

}  // namespace

// Binds each entry to the live account client. updateStep calls the first four without testing
// them, so an account passed to create must fill those; markScoresDirty alone may be left empty.
SplashLayer::Account SplashLayer::Account::real() {
    Account account;
    account.isRequestingWebService = [] { return AccountInterface::isRequestingWebService(); };
    account.hasCredentials = [] { return AccountInterface::hasCredentials(); };
    account.isSignInPending = [] { return AccountInterface::getInstance()->isSignInPending(); };
    account.quietLogin = [] { AccountInterface::getInstance()->login(true); };
    account.markScoresDirty = [] {
        AccountInterface::getInstance()->setProfileDirty(ProfileDirtyFlag::Scores);
    };
    return account;
}

eng::Scene* SplashLayer::scene() {
    return screenkit::sceneOf(create());
}

SplashLayer* SplashLayer::create() {
    return create(Account::real());
}

// The account is moved in before build, because build schedules the step that calls it. That is
// also why the screen is not built in init, which has no account to work with.
SplashLayer* SplashLayer::create(Account account) {
    SplashLayer* layer = eng::createObject<SplashLayer>();
    if (!layer) return nullptr;
    layer->account_ = std::move(account);
    layer->build();
    return layer;
}

// The observers hold this layer as their target, so they are removed here before a later
// notification could reach a destroyed object. The bridge is only looked up through existing(),
// which may give null.
SplashLayer::~SplashLayer() {
    if (NetworkManagerBridge* bridge = NetworkManagerBridge::existing()) bridge->stopReachability();
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool SplashLayer::init() {
    return eng::Layer::init();
}

void SplashLayer::build() {
    AccountInterface::applyControlVariables();

    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const eng::Point centre(window.width / 2, window.height / 2);
    // The whole screen is the tap target.
    eng::Sprite* normal = picture("title_ret_new.png");
    // The menu item gets a separate sprite for each state, although both show the same art.
    eng::Sprite* pressed = picture("title_ret_new.png");
    if (normal && pressed) {
        if (eng::MenuItemSprite* item =
                eng::MenuItemSprite::create(normal, pressed, this, &SplashLayer::onProceed)) {
            const eng::Size art = normal->getContentSize();
            // Stretches the art to the window on each axis separately: art 240 wide in a window
            // 480 wide gives a scale of 2. The size test avoids a division by zero.
            if (art.width > 0 && art.height > 0) {
                item->setScaleX(window.width / art.width);
                item->setScaleY(window.height / art.height);
            }
            eng::Menu* menu = eng::Menu::createWithItems({item});
            menu->setPosition(centre);
            addChild(menu, 0);
        }
    }
    if (eng::Sprite* logo = picture("title_ret_logo.png")) {
        logo->setPosition(centre + eng::Point(5, -3));
        addChild(logo, 1);
    }
    versionLabel_ = screenkit::atlasLabel(ApplicationInterface::getAppVersion(), 0.3f);
    if (versionLabel_) {
        // Anchored at its right edge, so a longer version text grows to the left and stays inside
        // the window.
        versionLabel_->setAnchorPoint(eng::Point(1, 0.5f));
        versionLabel_->setPosition(window.width, 8);
        versionLabel_->setOpacity(150);
        addChild(versionLabel_, 2);
    }
    startPrompt_ = screenkit::atlasLabel("TOUCH    START", 0.4f);
    if (startPrompt_) {
        startPrompt_->setPosition(centre + eng::Point(-72, 31));
        // Starts invisible; updateStep raises the opacity once the pulse begins.
        startPrompt_->setOpacity(0);
        addChild(startPrompt_, 2);
    }
    loadingLabel_ = screenkit::atlasLabel("LOADING", 0.8f, 30);
    if (loadingLabel_) {
        loadingLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        loadingLabel_->setPosition(centre + eng::Point(0, -60));
        addChild(loadingLabel_, 2);
    }
    auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // The frame is checked before use, so without it spinner_ stays null. Uses of the spinner test
    // for that, and the sign-in runs the same way without it.
    if (frames->hasSpriteFrame("spin.png")) spinner_ = eng::Sprite::createWithSpriteFrameName("spin.png");
    if (spinner_) {
        spinner_->setPosition(centre + eng::Point(-3, 38.5f));
        spinner_->setScale(0.75f);
        spinner_->setVisible(false);
        addChild(spinner_, 10);
    }

    schedule(&SplashLayer::updateStep);
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    network->authenticateLocalPlayer();
    network->rak_detectNATType();
    auto* centreOfNotifications = eng::NotificationCenter::sharedNotificationCenter();
    // Success, failure, cancel and settled share one handler, since each of them ends the wait.
    // They are registered before the first step can start the quiet login, so its outcome is not
    // missed.
    for (const char* name : {notification::PlayerProfileUpdated, notification::PlayerProfileFailed,
                             notification::LoginCancel, notification::SignInSettled})
        centreOfNotifications->addObserver(this, &SplashLayer::onLoginComplete, name);
    NetworkManager::sharedNetworkManager()->startReachability();
}

// Runs directly inside the first updateStep, not on a thread of its own, so that frame lasts as
// long as the loading does.
void SplashLayer::loadSoundsThread() {
    // sndEng is global and outlives this screen; a later visit reuses the object instead of making
    // a second one.
    if (!sndEng) sndEng = new Sound();
    // Both switches are set before the music is requested, so the player's stored choice is
    // already in force.
    sndEng->effectsOn = StoredSettings::getBool(settings::kSound);
    sndEng->musicOn = StoredSettings::getBool(settings::kMusic);
    soundsLoaded_ = true;
    sndEng->playMusicFile(kTitleMusic, kMusicVolume, true);
    if (loadingLabel_) loadingLabel_->setVisible(false);
}

void SplashLayer::updateStep(float dt) {
    if (!soundsLoaded_) loadSoundsThread();
    // While a web request is running nothing is decided. Once it ends, the branches below either
    // start the one login or settle.
    if (!signInSettled_ && !account_.isRequestingWebService()) {
        if (!triedSignIn_ && account_.hasCredentials() && NetworkManagerBridge::isInternetReachable()) {
            // Set before the call, so later frames take the second branch: with the login done and
            // nothing pending they settle, and with it still pending they keep waiting.
            triedSignIn_ = true;
            account_.quietLogin();
            if (spinner_) {
                spinner_->setVisible(true);
                spinner::start(spinner_);
            }
        } else if (!triedSignIn_ || !account_.isSignInPending()) {
            // Nothing to sign in with, or the one attempt ended (a profile
            // answered 204 announces nothing); a failure alert keeps it pending.
            settle();
        }
    }
    if (!signInSettled_) return;
    if (spinner_) {
        spinner::stop(spinner_);
        spinner_->setVisible(false);
    }
    // The timer advances only after sign-in has settled, so the prompt's delay counts from then
    // and not from the screen's opening.
    pulseTimer_ += dt;
    if (pulseTimer_ > kPulseDelay && startPrompt_) {
        // The cosine swings the opacity between 0 and 250, about once every 1.26 seconds. Just
        // past 4.3 seconds, 5 * 4.3 = 21.5 radians gives a cosine near -0.88 and an opacity near
        // 14, so the prompt fades in from almost nothing.
        const auto pulse = static_cast<uint32_t>(std::cos(5 * pulseTimer_) * 125 + 125);
        startPrompt_->setOpacity(static_cast<uint8_t>(pulse & 0xff));
    }
    NetworkManager::sharedNetworkManager()->updateNetworkObjects(dt);
}

void SplashLayer::settle() {
    signInSettled_ = true;
}

void SplashLayer::onLoginComplete(eng::Ref*) {
    settle();
    // The flag is cleared once the scores are marked, so a second outcome notification does not
    // mark them again.
    if (StoredSettings::getBool(settings::kScorePostNeeded)) {
        if (account_.markScoresDirty) account_.markScoresDirty();
        StoredSettings::setBool(settings::kScorePostNeeded, false);
    }
}

void SplashLayer::onProceed(eng::Ref*) {
    // Taps are dropped until sound and sign-in are ready. leaving_ then makes sure that a double
    // tap starts one transition, not two.
    if (!soundsLoaded_ || !signInSettled_ || leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    LeaderBoardBridge::sharedLeaderBoardBridge()->getServerScores();
    AchievementBridge::sharedAchievementBridge()->getServerProgress();
    eng::Director::sharedDirector()->replaceScene(eng::TransitionFade::create(0.2f, MenuLayer::scene()));
}
