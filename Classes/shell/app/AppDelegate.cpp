/*
 * Launches the game and then reacts to the activity's lifecycle and to lost connections. Launch
 * reads the stored settings, sets up the screen, loads textures, fills the shared tables and runs
 * the first scene; later steps use what earlier ones set. After that, three flags carry state
 * between callbacks: resignedActive marks a screen lock during an online match, endedByBackground
 * a match ended on the way out, and connectionFailurePending a lost connection whose alert is
 * still to be answered. Both alerts end in messageBoxHandler, which ends the match and posts the
 * notification that fits.
 */
#include "shell/app/AppDelegate.h"

#include <algorithm>
#include <memory>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/PeerNetworkBridgeGP.h"
#include "PlatformClasses/QLWebView.h"
#include "account/InputPrompt.h"
#include "account/ProfileSync.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "frontend/GameTypeLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/SplashLayer.h"
#include "lobby/LobbyLayer.h"
#include "modes/CoOpStage.h"
#include "modes/MultiplayerStage.h"
#include "modes/MultiplayerWatchingStage.h"
#include "modes/SurvivalStage.h"
#include "modes/TrainingStage.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/GameModes.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "social/CustomServerLayer.h"
#include "world/WorldGlobals.h"
#include "world/match/MatchExits.h"
#include "world/match/ModeStages.h"

namespace {

// Only one of the two is held on a given device: launch fixes the width on tablets and the height
// elsewhere, and the other side follows the screen's shape. Layout code should therefore use
// screenSize, not these.
constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 320;

// One row of the map table. The name becomes the key of the map's record, and the other four
// fields become the record's entries in the order declared here.
struct MapEntry {
    const char* name;
    const char* tileMap;
    const char* background;
    float gravity;
    int jetPackMaximum;
};

// Row order is the order of mapNames, while multiplayerMaps is keyed by name, so names must
// differ. The array size is fixed by kMultiplayerMapCount: a surplus row does not compile, but a
// forgotten one leaves an entry with null strings.
constexpr MapEntry kMaps[kMultiplayerMapCount] = {
    {"Outpost", "1outpost_new.tmx", "bg_new.png", 1.0f, 100},
    {"High Tower", "2highTower_new.tmx", "bg_new.png", 1.0f, 100},
    {"Subdivision", "3subdivision_new.tmx", "bg_new.png", 1.0f, 100},
    {"Bottle Neck", "4bottleNeck_new.tmx", "bg_new.png", 1.0f, 100},
    {"No Escape", "5noEscape_new.tmx", "bg_new.png", 1.0f, 100},
    {"So Long", "6solong_new.tmx", "bg_new.png", 1.0f, 100},
    {"Lunarcy", "7lunarcy_new.tmx", "bgMoon_new.png", 0.0f, 100},
    {"Icebox", "8icebox_new.tmx", "bgSnow_new.png", 1.0f, 15},
    {"Snow Blind", "9snowblind_new.tmx", "bgSnow_new.png", 1.0f, 15},
    {"Pyramid", "10pyramid_new.tmx", "bgDesert_new.png", 1.0f, 100},
    {"Catacombs", "11catacombs_new.tmx", "bgDesert_new.png", 1.0f, 100},
    {"Overseer", "12overseer_new.tmx", "bgDesert_new.png", 1.0f, 100},
    {"Suspension", "13suspension_new.tmx", "bg_new.png", 1.0f, 100},
    {"Cliffhanger", "14cliffhanger_new.tmx", "bg_new.png", 1.0f, 100},
    {"Crossfire", "15crossfire_new.tmx", "bg_new.png", 1.0f, 100},
    {"Undermine", "16undermine_new.tmx", "bg_new.png", 1.0f, 100},
};

// Names and colours are matched by index: entry 1 is "BLUE" here and {20, 20, 240} below. A team
// added or moved in one array must be added or moved in the other.
constexpr const char* kTeamNames[kTeamCount] = {"", "BLUE", "YELLOW", "ORANGE", "CYAN", "PINK", "PURPLE"};
constexpr eng::Color3B kTeamColors[kTeamCount] = {{255, 255, 255}, {20, 20, 240},  {250, 220, 0},
                                                  {255, 160, 0},   {25, 225, 235}, {255, 155, 255},
                                                  {145, 25, 205}};
// The position is the operating-system type by which kvOS is indexed, so the order must follow
// that numbering.
constexpr const char* kBadges[kOSTypeCount] = {"badgeIOS.png", "badgeAND.png", "badgeAMZ.png",
                                               "badgeWIN.png"};

eng::Director* director() {
    return eng::Director::sharedDirector();
}
NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

// A missing frame gives an empty rectangle and raises the caller's count, so launch goes on and
// fillSharedTables can report the total in one warning.
eng::Rect frameRect(const std::string& name, int& missing) {
    auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (!cache->hasSpriteFrame(name)) {
        ++missing;
        return {};
    }
    return cache->spriteFrameByName(name)->getRect();
}

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

// What the shared-table globals point at. The holders are never destroyed:
// the tables last the whole process, as the globals do.
struct SharedTableHolders {
    eng::RefPtr<eng::Array> teamNames;
    eng::RefPtr<eng::Array> mapNames;
    eng::RefPtr<eng::Dictionary> multiplayerMaps;
    eng::RefPtr<QLWebView> webView;
};

SharedTableHolders& sharedTableHolders() {
    // A plain static object would run the RefPtr destructors at process exit, when the engine
    // objects they reach may already be gone.
    static auto* holders = new SharedTableHolders();
    return *holders;
}

// Points a shared global at a fresh table, letting go of the one held before.
template <class T>
void replaceShared(eng::RefPtr<T>& holder, T*& global, T* fresh) {
    // The holder keeps the reference and the global merely borrows it. A pointer copied from the
    // global is good only until the next replacement, unless its user holds a reference too.
    holder = fresh;
    global = fresh;
}

eng::Array* singleButton(const char* title) {
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create(title));
    return buttons;
}

}  // namespace

// The alert callbacks use this object, so open boxes are dismissed before it goes. Timers are
// removed only while a shared director exists, since the scheduler may be gone at shutdown.
AppDelegate::~AppDelegate() {
    InputPrompt::dismissAll();
    AMessageBox::dismissAll();
    if (eng::Director::hasSharedDirector()) getScheduler()->unscheduleAllForTarget(this);
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// The first test looks at the shorter side, the second at the height alone. With retina on,
// 2048x1536 gives "hdr" at 4, 1136x640 gives "hd" at 2 and 480x320 gives "sd" at 1. With retina
// off the same frames give "hd" at 2, "sd" at 1 and "sd" at 1. A shorter side of exactly 768 still
// falls to the second test.
AppDelegate::ResourceChoice AppDelegate::chooseResources(const eng::Size& frame, bool retina) {
    if (std::min(frame.width, frame.height) > 768)
        return retina ? ResourceChoice{"hdr", 4} : ResourceChoice{"hd", 2};
    if (frame.height > 320) return retina ? ResourceChoice{"hd", 2} : ResourceChoice{"sd", 1};
    return {"sd", 1};
}

// Needs screenSize, because controls on the right and at the top are measured from those edges.
// For 480x320 without the large layout, the right pad lands at (405, 75), reload at (446, 286) and
// pick-up at (240, 265).
void AppDelegate::initializePlatformStartupVariables(bool tablet, bool retina) {
    const float w = screenSize.width;
    const float h = screenSize.height;
    // Both conditions are needed: a tablet without retina mode gets the ordinary sizes and
    // positions.
    const bool large = tablet && retina;
    defaultFirePadScl = defaultMovePadScl = large ? 0.7f : 1.0f;
    defaultGrenadeScl = defaultPunchScl = defaultZoomScl = defaultReloadScl = large ? 0.6f : 0.8f;
    defaultRightPadPos = large ? eng::Point(w - 60, 60) : eng::Point(w - 75, 75);
    defaultLeftPadPos = large ? eng::Point(60, 60) : eng::Point(75, 75);
    defaultGrenadePos = large ? eng::Point(125, 30) : eng::Point(185, 35);
    defaultPunchPos = large ? eng::Point(w - 125, 30) : eng::Point(w - 185, 35);
    defaultReloadPos = large ? eng::Point(w - 30, 125) : eng::Point(w - 34, h - 34);
    defaultZoomPos = large ? eng::Point(30, 125) : eng::Point(34, h - 34);
    defaultPickPos = eng::Point(w / 2, h - 55);
    // The current layout starts from the defaults; the title screen applies the stored one.
    FIRE_PAD_SCL = defaultFirePadScl;
    MOVE_PAD_SCL = defaultMovePadScl;
    GRENADE_SCL = defaultGrenadeScl;
    PUNCH_SCL = defaultPunchScl;
    ZOOM_SCL = defaultZoomScl;
    RELOAD_SCL = defaultReloadScl;
    LEFT_PAD = defaultLeftPadPos;
    RIGHT_PAD = defaultRightPadPos;
    GRENADE_POS = defaultGrenadePos;
    PUNCH_POS = defaultPunchPos;
    RELOAD_POS = defaultReloadPos;
    ZOOM_POS = defaultZoomPos;
    PICK_POS = defaultPickPos;
}

// Must run after the search paths are set, which decide the folder the sheets come from, and
// before fillSharedTables, which looks up their frames.
void AppDelegate::loadTextures() {
    auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("menuTexture.plist");
    cache->addSpriteFramesWithFile("partsTexture.plist");
}

void AppDelegate::unloadTextures() {
    // Frames refer to textures, so the frames are let go first.
    eng::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    eng::TextureCache::sharedTextureCache()->removeAllTextures();
}

void AppDelegate::clearFlags() {
    connectionFailurePending = false;
    resignedActive = false;
    endedByBackground = false;
}

void AppDelegate::installMatchExits() {
    MatchExits& exits = MatchExits::shared();
    exits.lobby = [] { return LobbyLayer::scene(); };
    exits.gameTypeMenu = [] { return GameTypeLayer::scene(); };
    exits.mainMenu = [] { return MenuLayer::scene(); };
    exits.customServerList = [] { return CustomServerLayer::scene(); };
    // Factories are asked in turn and the first stage returned wins; null from one means that the
    // next is tried. The spectator stage comes last and its answer is returned as it is, so the
    // caller can receive null for a type that none of them takes.
    ModeStages::shared().create = [](int type) -> Stage* {
        if (Stage* training = TrainingStage::createForMode(type)) return training;
        if (Stage* survival = SurvivalStage::createForMode(type)) return survival;
        if (Stage* coop = CoOpStage::createForMode(type)) return coop;
        if (Stage* stage = MultiplayerStage::createForMode(type)) return stage;
        return MultiplayerSpectatorStage::createForMode(type);
    };
}

bool AppDelegate::applicationDidFinishLaunching() {
    clearFlags();
    installMatchExits();

    // Settings are read before the screen set-up because RETINA_MODE decides both the resource
    // folder and the control layout below.
    chatMask = StoredSettings::getInt(settings::kChatMask);
    SHOWBLOOD = StoredSettings::getBool(settings::kBlood);
    FLASH_NEWS = StoredSettings::getInt(settings::kFlashNews);
    RETINA_MODE = StoredSettings::getBool(settings::kRetinaMode);
    TOS_ACCEPTED = StoredSettings::getBool(settings::kTOSAccepted);
    VIEW_2X_MODE = StoredSettings::getBool(settings::kViewMode);
    SCORE_SYNC = StoredSettings::getBool(settings::kScoreSync);

    eng::GLView* view = eng::GLView::sharedGLView();
    const eng::Size frame = view->getFrameSize();
    director()->setAnimationInterval(1.0 / 60.0);

    const bool tablet = ApplicationInterface::isTabletDisplay();
    view->setDesignResolutionSize(
        kDesignWidth, kDesignHeight,
        tablet ? eng::ResolutionPolicy::FixedWidth : eng::ResolutionPolicy::FixedHeight);

    const ResourceChoice resources = chooseResources(frame, RETINA_MODE);
    director()->setContentScaleFactor(resources.scale);
    eng::FileUtils::sharedFileUtils()->setSearchPaths(
        {resources.folder, "sound", "sound/tutorial", "sound/survival", "files"});

    // Read only now, since the window size depends on the design resolution set above, and the
    // control layout is computed from it.
    screenSize = director()->getWinSize();
    initializePlatformStartupVariables(tablet, RETINA_MODE);
    // Chipmunk 7 needs no global initialisation.
    loadTextures();
    fillSharedTables();
    registerObservers();
    // Platform-room matches travel through the room bridge.
    network()->setPlatformRoomBridge(std::make_unique<PeerNetworkBridgeGP>(*network()));

    playerTeam = 0;
    // The account client's profile half, before anything signs in.
    ProfileSync::install();
    // If no web view can be made, the global keeps its present value and launch goes on.
    if (QLWebView* web = QLWebView::create()) replaceShared(sharedTableHolders().webView, webView, web);
    sndEng = nullptr;

    // The first scene starts after the tables, observers and exits are in place, so its code can
    // rely on them.
    director()->runWithScene(SplashLayer::scene());
    if (StoredSettings::getInt(settings::kQuitCount) > 0) ApplicationInterface::prepareInterstitial();
    return true;
}

// May run again: each table is built afresh and then swapped in through replaceShared, which drops
// the old one.
void AppDelegate::fillSharedTables() {
    int missing = 0;
    // The first two avatars do not follow the numbering of the rest: they share one head, and
    // their legs are leg3 and leg1.
    qHeads[0] = qHeads[1] = frameRect("head1.png", missing);
    qBodies[0] = frameRect("body1.png", missing);
    qArms[0] = frameRect("arm1.png", missing);
    qLegs[0] = frameRect("leg3.png", missing);
    qBodies[1] = frameRect("body2.png", missing);
    qArms[1] = frameRect("arm2.png", missing);
    qLegs[1] = frameRect("leg1.png", missing);
    // From index 2 on, heads and legs use the index itself, bodies and arms the index plus one:
    // avatar 2 is head2, body3, arm3 and leg2. The art must therefore include bodies and arms
    // numbered up to kAvatarPartCount.
    for (int i = 2; i < kAvatarPartCount; ++i) {
        qHeads[i] = frameRect(numbered("head", i), missing);
        qBodies[i] = frameRect(numbered("body", i + 1), missing);
        qArms[i] = frameRect(numbered("arm", i + 1), missing);
        qLegs[i] = frameRect(numbered("leg", i), missing);
    }
    for (int i = 0; i < kRankCount; ++i) kvRank[i] = frameRect(numbered("rank", i + 1), missing);
    for (int i = 0; i < kOSTypeCount; ++i) kvOS[i] = frameRect(kBadges[i], missing);
    if (missing > 0)
        eng::logMessage(eng::LogLevel::Warn, "main", "%d shared sprite frames are missing", missing);

    eng::Array* names = eng::Array::create();
    for (int i = 0; i < kTeamCount; ++i) {
        teamColors[i] = kTeamColors[i];
        names->addObject(eng::String::create(kTeamNames[i]));
    }
    replaceShared(sharedTableHolders().teamNames, teamNames, names);

    eng::Array* maps = eng::Array::create();
    eng::Dictionary* records = eng::Dictionary::create();
    // Readers find the record's values by position: 0 tile map, 1 background, 2 gravity, 3
    // jet-pack maximum. New values belong at the end, or those positions shift.
    for (const MapEntry& entry : kMaps) {
        maps->addObject(eng::String::create(entry.name));
        eng::Array* record = eng::Array::create();
        record->addObject(eng::String::create(entry.tileMap));
        record->addObject(eng::String::create(entry.background));
        record->addObject(eng::Float::create(entry.gravity));
        record->addObject(eng::Integer::create(entry.jetPackMaximum));
        records->setObject(record, entry.name);
    }
    SharedTableHolders& holders = sharedTableHolders();
    replaceShared(holders.mapNames, mapNames, maps);
    replaceShared(holders.multiplayerMaps, multiplayerMaps, records);
}

void AppDelegate::registerObservers() {
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    // Clearing first keeps a second call from registering the same handlers twice, which would
    // show alerts in pairs.
    center->removeAllObservers(this);
    center->addObserver(this, &AppDelegate::onConnectionLost, notification::ConnectionLost);
    center->addObserver(this, &AppDelegate::onDisconnected, notification::Disconnection);
    center->addObserver(this, &AppDelegate::onActivityWillStop, notification::OnTerminate);
    center->addObserver(this, &AppDelegate::onScreenLockWait, notification::OnWait);
}

// Without a clock the time is 0. If that holds both at the lock and at the return, the difference
// is 0 and the grace period does not count as over.
double AppDelegate::clockNow() const {
    const eng::Clock* clock = director()->getClock();
    return clock ? clock->now() : 0.0;
}

void AppDelegate::onScreenLockWait(eng::Ref*) {
    applicationWillResignActive();
}

void AppDelegate::applicationWillResignActive() {
    // A repeated lock notice is ignored, so the grace period runs from the first one: locked at
    // 100 and notified again at 110, the match is still due to end at 115.
    if (!network()->onlineMatchExists() || resignedActive) return;
    scheduleOnce(&AppDelegate::endMatchAfterSleep, static_cast<float>(kScreenLockGrace));
    // Never in a scene: its timers run anyway.
    resumeSchedulerAndActions();
    resignedActive = true;
    resignedAt = clockNow();
}

// onActivityWillStop ends a running online match with its penalty. The further endMatch covers a
// match that exists but has not got into the game, which that path leaves alone.
void AppDelegate::endMatchAfterSleep(float) {
    onActivityWillStop(nullptr);
    network()->endMatch();
}

bool AppDelegate::endOnlineMatchLeftEarly() {
    if (!network()->onlineMatchExists() || !network()->isInGame() || gameType != kGameTypeOnlineMatch)
        return false;
    // The penalty is applied while the match still exists. The flag then tells
    // applicationWillEnterForeground to explain the ending when the player returns.
    ScoreKeeper::sharedScoreKeeper()->applyPenalty();
    endedByBackground = true;
    network()->endMatch();
    return true;
}

void AppDelegate::onActivityWillStop(eng::Ref*) {
    endOnlineMatchLeftEarly();
    director()->stopAnimation();
    director()->pause();
    // Asks whether an audio engine exists before fetching it, so stopping the activity does not
    // bring one into being.
    if (eng::AudioEngine::hasSharedAudioEngine() &&
        eng::AudioEngine::sharedAudioEngine()->isBackgroundMusicPlaying())
        eng::AudioEngine::sharedAudioEngine()->pauseBackgroundMusic();
}

void AppDelegate::scheduleConnectionClosedAlert() {
    scheduleOnce(&AppDelegate::showConnectionClosedAlert, 1.0f);
    // This node is never in a scene, so its timers must be resumed by hand or the alert would not
    // come.
    resumeSchedulerAndActions();
}

void AppDelegate::applicationWillEnterForeground() {
    // The director was paused by onActivityWillStop. It has to run again before the alert's
    // one-second timer can count down.
    director()->resume();
    director()->startAnimation();
    if (endedByBackground) {
        // Cleared as the alert is scheduled, so one ended match is explained once and not at each
        // later return.
        endedByBackground = false;
        scheduleConnectionClosedAlert();
    }
    applicationDidBecomeActive();
}

void AppDelegate::applicationDidBecomeActive() {
    // The scheduler stands still while the screen is locked, so the grace
    // period is judged by the clock when the game comes back.
    if (resignedActive && clockNow() - resignedAt >= kScreenLockGrace) {
        if (endOnlineMatchLeftEarly()) {
            endedByBackground = false;
            scheduleConnectionClosedAlert();
        } else {
            // No running online match was left, so whatever match remains is closed without
            // penalty or alert.
            network()->endMatch();
        }
    }
    resignedActive = false;
    // A connection lost during the lock only set the flag; its alert is shown now that the player
    // can see it.
    if (connectionFailurePending) showFailedMessage();
    // The timer set at the lock must go even when the player is back in time, or it would end the
    // match they returned to.
    unschedule(&AppDelegate::endMatchAfterSleep);
    director()->resume();
}

// Applies the penalty directly and sets no flag, as there will be no return to the foreground at
// which to show an alert.
void AppDelegate::applicationWillTerminate() {
    if (network()->isInGame() && gameType == kGameTypeOnlineMatch)
        ScoreKeeper::sharedScoreKeeper()->applyPenalty();
    network()->endMatch();
}

void AppDelegate::applicationSignificantTimeChange() {
    // A jump of the system clock would otherwise reach the game as one huge time step in the next
    // frame.
    director()->setNextDeltaTimeZero(true);
}

void AppDelegate::onConnectionLost(eng::Ref*) {
    // Set before the alert is considered: it holds the news over a screen lock and later tells
    // messageBoxHandler which notification to post.
    connectionFailurePending = true;
    if (!resignedActive) showFailedMessage();
}

void AppDelegate::onDisconnected(eng::Ref*) {
    // Counts only during a running local match; other disconnections are ignored here.
    if (!network()->isInGame() || gameType != kGameTypeLocalMatch) return;
    connectionFailurePending = true;
    if (!resignedActive) showFailedMessage();
}

void AppDelegate::showFailedMessage() {
    AMessageBox::showAlert([this](int button, eng::Ref* a, eng::Ref* b) { messageBoxHandler(button, a, b); },
                           "Connection Lost", "One or more players have lost connection to the game.",
                           singleButton("CLOSE"), nullptr, this);
}

void AppDelegate::showConnectionClosedAlert(float) {
    AMessageBox::showAlert(
        [this](int button, eng::Ref* a, eng::Ref* b) { messageBoxHandler(button, a, b); },
        "Online Connection Closed",
        "Online play in Brambleton 2 cannot resume while the application is in the background.",
        singleButton("OK"), nullptr, this);
}

// Serves both alerts. The match is ended before the notification goes out, so observers act on a
// finished match. A pending connection failure posts EndedGame; the background alert, which leaves
// that flag unset, posts QuitGame.
void AppDelegate::messageBoxHandler(int button, eng::Ref*, eng::Ref*) {
    if (button != 0) return;
    network()->endMatch();
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    if (connectionFailurePending) {
        // Reset before posting, so code run by the notification already sees the failure as dealt
        // with.
        connectionFailurePending = false;
        center->postNotification(notification::EndedGame);
    } else {
        center->postNotification(notification::QuitGame);
    }
}
