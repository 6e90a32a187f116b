/*
 * Shows six on/off switches and two video-capture buttons, and passes each press on to the flag or
 * the recorder behind it. The switches keep no state of their own: a handler flips a shared global
 * or a flag of the sound engine, then updateLabels() reads the flags back through isOn() and dims
 * the captions that are off. The hi-res, view and score sync settings are stored at the press,
 * while blood, sound and music wait for onBack(). tick() counts the time that must pass before a
 * video button responds.
 */
#include "frontend/ConfigLayer.h"

#include <cstdio>

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "frontend/ProfileMarks.h"
#include "frontend/SettingsLayer.h"
#include "shell/AMessageBox.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "shell/StoredSettings.h"
#include "world/WorldGlobals.h"

namespace {

// Opacity is what tells on from off here; the caption text stays the same.
constexpr uint8_t kOnOpacity = 255;
constexpr uint8_t kOffOpacity = 100;

struct SwitchLayout {
    const char* caption;
    eng::Point offset;  // from a = (W / 2, H / 2 - 25)
    void (ConfigLayer::*handler)(eng::Ref*);
};
// The order must match ConfigLayer::Switch, because updateLabels() casts the index to that enum.
// With two rows exchanged, each caption would show the other's flag.
const SwitchLayout kSwitches[ConfigLayer::kSwitchCount] = {
    {"MUSIC", {-180, 96}, &ConfigLayer::onMusic}, {"SOUND", {-180, 48}, &ConfigLayer::onSound},
    {"BLOOD", {-180, 0}, &ConfigLayer::onBlood},  {"HI-RES GFX", {0, 96}, &ConfigLayer::onRetina},
    {"2X VIEW", {0, 48}, &ConfigLayer::on2XView}, {"SCORE SYNC", {0, 0}, &ConfigLayer::onScoreSync},
};

eng::Array* captions(std::initializer_list<const char*> texts) {
    eng::Array* array = eng::Array::create();
    for (const char* text : texts) array->addObject(eng::String::create(text));
    return array;
}

// Passes a null callback, since a lone OK button brings no choice to act on.
void alert(const std::string& title, const std::string& message) {
    AMessageBox::showAlert(nullptr, title, message, captions({"OK"}), nullptr, nullptr);
}

}  // namespace

eng::Scene* ConfigLayer::scene() {
    return screenkit::sceneOf(create());
}

ConfigLayer* ConfigLayer::create() {
    return eng::createObject<ConfigLayer>();
}

// Without a sound engine, music and sound read as off. The default also covers kSwitchCount, which
// is a count and not a switch.
bool ConfigLayer::isOn(Switch which) {
    switch (which) {
        case kMusic:
            return sndEng && sndEng->musicOn;
        case kSound:
            return sndEng && sndEng->effectsOn;
        case kBlood:
            return SHOWBLOOD;
        case kRetina:
            return RETINA_MODE;
        case kView2X:
            return VIEW_2X_MODE;
        case kScoreSync:
            return SCORE_SYNC;
        default:
            return false;
    }
}

bool ConfigLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    const float W = screenSize.width, H = screenSize.height;
    // On a 480 by 320 screen this is (240, 135), which puts MUSIC at (60, 231) and SCORE SYNC on
    // the point itself.
    const eng::Point a(W / 2, H / 2 - 25);
    addFaintBackground(this);
    for (int i = 0; i < kSwitchCount; ++i) {
        addButton(this, "b03_mid.png", a + kSwitches[i].offset,
                  eng::MenuItem::bind(this, kSwitches[i].handler));
        captions_[i] = addCaption(this, kSwitches[i].caption, a + kSwitches[i].offset);
    }
    addButton(this, "b03_sml.png", eng::Point(W - 56, 32), eng::MenuItem::bind(this, &ConfigLayer::onBack));
    addCaption(this, "BACK", eng::Point(W - 56, 32));
    addButton(this, "b03_sml.png", eng::Point(56, 32), eng::MenuItem::bind(this, &ConfigLayer::onVideo));
    addButton(this, "b03_box.png", eng::Point(135, 32), eng::MenuItem::bind(this, &ConfigLayer::onRecord));
    eng::Sprite* videoIcon = frameSprite("vid.png");
    videoIcon->setScale(0.8f);
    videoIcon->setPosition(eng::Point(56, 32));
    addChild(videoIcon, 2);
    // A recording may already be running when the screen opens, so the first icon follows the
    // recorder's state.
    recordIcon_ = frameSprite(ApplicationInterface::isVideoRecording() ? "stop.png" : "rec.png");
    recordIcon_->setPosition(eng::Point(135, 32));
    addChild(recordIcon_, 2);
    updateLabels();
    // Counting from zero makes the video buttons ignore presses for the first half second of the
    // screen as well.
    elapsed_ = 0;
    schedule(&ConfigLayer::tick);
    return true;
}

void ConfigLayer::tick(float dt) {
    elapsed_ += dt;
}

// Reads all six flags afresh, so a handler need not say which one it changed.
void ConfigLayer::updateLabels() {
    for (int i = 0; i < kSwitchCount; ++i)
        if (captions_[i]) captions_[i]->setOpacity(isOn(static_cast<Switch>(i)) ? kOnOpacity : kOffOpacity);
}

// Changes the frame of the existing sprite, which keeps its place and layer. If the cache lacks
// the frame, the old icon stays.
void ConfigLayer::setRecordIcon(const char* frame) {
    auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (recordIcon_ && cache->hasSpriteFrame(frame))
        recordIcon_->setDisplayFrame(cache->spriteFrameByName(frame));
}

// The click comes before each switch changes: turning effects on is silent.
void ConfigLayer::onSound(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    // With no sound engine the press changes nothing and the caption stays dim.
    if (sndEng) sndEng->effectsOn = !sndEng->effectsOn;
    updateLabels();
}

void ConfigLayer::onMusic(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    if (sndEng) {
        sndEng->musicOn = !sndEng->musicOn;
        // Switching off stops the track at once. Switching on starts the menu track only if
        // nothing is playing, so music already under way is not restarted.
        if (!sndEng->musicOn)
            sndEng->stopMusic();
        else if (!sndEng->isPlayingMusic())
            sndEng->playMusicFile("presMix.mp3", 0.5f, true);
    }
    updateLabels();
}

void ConfigLayer::onBlood(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    // Held in the global alone until onBack() stores it.
    SHOWBLOOD = !SHOWBLOOD;
    updateLabels();
}

void ConfigLayer::onRetina(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    // Flipped before the alert is built, because the title reports the new value: starting from
    // off, it says "HI-RES Enabled".
    RETINA_MODE = !RETINA_MODE;
    updateLabels();
    alert(std::string("HI-RES ") + (RETINA_MODE ? "Enabled" : "Disabled"),
          "You must restart the application for this change to take effect.");
    StoredSettings::setBool(settings::kRetinaMode, RETINA_MODE);
}

void ConfigLayer::on2XView(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    VIEW_2X_MODE = !VIEW_2X_MODE;
    updateLabels();
    StoredSettings::setBool(settings::kViewMode, VIEW_2X_MODE);
}

void ConfigLayer::onScoreSync(eng::Ref*) {
    // Set on every press, also when sync is being turned off or the player goes on to pick
    // DISABLE.
    ProfileMarks::mark(ProfilePart::Scores);
    screenkit::playSound(screenkit::kButtonSound);
    SCORE_SYNC = !SCORE_SYNC;
    // The flag is already on when the question appears, and onScoreSyncConfirm() takes it back on
    // a refusal. Turning sync off asks nothing.
    if (SCORE_SYNC)
        AMessageBox::showAlert(
            [this](int button, eng::Ref*, eng::Ref*) { onScoreSyncConfirm(button); }, "Enable Score Sync?",
            "This setting will pull scores from your OS platform leaderboards and apply them to "
            "your local account.",
            captions({"DISABLE", "ENABLE"}), this, nullptr);
    updateLabels();
    StoredSettings::setBool(settings::kScoreSync, SCORE_SYNC);
}

// Button 1 is ENABLE, the second caption, and fetches both scores and achievement progress; any
// other value clears the flag. The setting is stored here too, so that a refusal reaches it even
// after onScoreSync() has written it as on.
void ConfigLayer::onScoreSyncConfirm(int button) {
    if (button == 1) {
        LeaderBoardBridge::sharedLeaderBoardBridge()->getServerScores();
        AchievementBridge::sharedAchievementBridge()->getServerProgress();
    } else {
        SCORE_SYNC = false;
    }
    updateLabels();
    StoredSettings::setBool(settings::kScoreSync, SCORE_SYNC);
}

// False while the screen is being left, and until half a second has been counted since the screen
// opened or a video button last got through. At 0.4 seconds a press is dropped without even a
// click.
bool ConfigLayer::videoGuard() {
    return !leaving_ && elapsed_ >= kVideoGuardSeconds;
}

void ConfigLayer::onVideo(eng::Ref*) {
    if (!videoGuard()) return;
    screenkit::playSound(screenkit::kButtonSound);
    if (!ApplicationInterface::isVideoRecordingAvailable()) return;
    // Restarts the wait for both video buttons. It comes after the availability test, so a press
    // that finds no recorder does not start a new wait.
    elapsed_ = 0;
    if (ApplicationInterface::showVideoRecordingInterface()) setRecordIcon("rec.png");
}

void ConfigLayer::onRecord(eng::Ref*) {
    if (!videoGuard()) return;
    screenkit::playSound(screenkit::kButtonSound);
    if (!ApplicationInterface::isVideoRecordingAvailable()) return;
    elapsed_ = 0;
    // The recorder's own state, not the icon, chooses between stopping and starting. Icon and
    // message change only when the call reports success, so after a failed call the icon stays as
    // it was.
    if (ApplicationInterface::isVideoRecording()) {
        if (ApplicationInterface::stopVideoRecording(false)) {
            setRecordIcon("rec.png");
            alert("Recording Stopped!", "Video recording has stopped");
        }
    } else if (ApplicationInterface::startVideoRecording()) {
        alert("Recording Started!", "Video recording has started!");
        setRecordIcon("stop.png");
    }
}

void ConfigLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    // Not cleared again: it keeps a second press from starting another transition and shuts off
    // the video buttons.
    leaving_ = true;
    unschedule(&ConfigLayer::tick);
    screenkit::playSound(screenkit::kButtonSound);
    StoredSettings::setBool(settings::kBlood, SHOWBLOOD);
    // With no sound engine the stored sound and music values are left alone, rather than
    // overwritten with off.
    if (sndEng) {
        StoredSettings::setBool(settings::kSound, sndEng->effectsOn);
        StoredSettings::setBool(settings::kMusic, sndEng->musicOn);
    }
    screenkit::leaveTo(SettingsLayer::scene(), screenkit::Move::Back);
}
