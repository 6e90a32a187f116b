/*
 * Runs the avatar editing screen and a small hub screen of menu buttons. The editor fills an
 * AvatarCreator widget from the stored selections and remembers their text form; saving writes the
 * widget's selections back and reads that text again to decide whether the profile needs a mark.
 * Both editor buttons end at AvatarLayer and share one busy flag, so the first press settles the
 * outcome. The hub's scene changes go through one helper that is handed a scene factory, while its
 * promotion opens a link and stays on the screen.
 */
#include "frontend/CustomAvatarLayer.h"

#include "PlatformClasses/AccountInterface.h"
#include "PlatformClasses/ApplicationInterface.h"
#include "frontend/AvatarLayer.h"
#include "frontend/ConfigLayer.h"
#include "frontend/ControlsLayer.h"
#include "frontend/MenuLayer.h"
#include "frontend/ProfileMarks.h"
#include "frontend/StoreLayer.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "soldier/AvatarRenderer.h"

namespace {

// Reads the store afresh on each call, so a reading from init and one made after a save can be
// compared as plain strings.
std::string storedText() {
    eng::RefPtr<eng::Array> stored = AvatarRenderer::getCustomAvatarProperties();
    return AccountInterface::getCustomAvatarString(stored.get());
}

}  // namespace

eng::Scene* CustomAvatarLayer::scene() {
    return screenkit::sceneOf(create());
}

CustomAvatarLayer* CustomAvatarLayer::create() {
    return eng::createObject<CustomAvatarLayer>();
}

CustomAvatarLayer::~CustomAvatarLayer() {
    // The body runs before the members are destroyed, so the widget leaves the node tree while
    // creator_ still holds it.
    removeAllChildren();
}

bool CustomAvatarLayer::init() {
    if (!eng::Layer::init()) return false;
    busy_ = false;
    creator_ = AvatarCreator::create();
    if (!creator_) return false;
    addChild(creator_.get(), 0);
    eng::RefPtr<eng::Array> stored = AvatarRenderer::getCustomAvatarProperties();
    if (stored && stored->count() > 0) {
        creator_->setSelections(stored.get());
    } else {
        // With nothing stored, the widget's own current selections are fed back to it, so both
        // cases pass through setSelections.
        eng::RefPtr<eng::Array> zeros = creator_->getSelections();
        creator_->setSelections(zeros.get());
    }
    const float W = screenSize.width;
    screenkit::addButton(this, "b03_sml.png", eng::Point(W - 56, 32),
                         eng::MenuItem::bind(this, &CustomAvatarLayer::onSave));
    screenkit::addCaption(this, "SAVE", eng::Point(W - 56, 32));
    screenkit::addButton(this, "b03_sml.png", eng::Point(W - 156, 32),
                         eng::MenuItem::bind(this, &CustomAvatarLayer::onCancel));
    screenkit::addCaption(this, "BACK", eng::Point(W - 156, 32));
    // The reference point for saveProperties, taken before an edit can reach the store.
    startText_ = storedText();
    ApplicationInterface::removeAdBanner();
    return true;
}

void CustomAvatarLayer::saveProperties() {
    // Skin 0 means the custom avatar. The old value has to be tested before the next line
    // overwrites it: coming from skin 3 marks the profile even if the avatar itself is unchanged.
    if (playerSkin != 0) ProfileMarks::mark(ProfilePart::Appearance);
    playerSkin = 0;
    StoredSettings::setInt(settings::kPlayerSkin, 0);
    eng::RefPtr<eng::Array> value = creator_->getSelections();
    AvatarRenderer::saveCustomAvatarProperties(value.get());
    // Read after the save, so it judges what was stored. With skin 0 already chosen and the same
    // selections, neither test marks anything.
    if (storedText() != startText_) ProfileMarks::mark(ProfilePart::Appearance);
}

void CustomAvatarLayer::onSave(eng::Ref*) {
    if (busy_) return;
    // Set before saving, so another press during the transition neither stores again nor starts a
    // second scene change.
    busy_ = true;
    saveProperties();
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(AvatarLayer::scene(), screenkit::Move::Back);
}

// Writes nothing: edits live in the widget until saveProperties runs, and they go away with it.
void CustomAvatarLayer::onCancel(eng::Ref*) {
    if (busy_) return;
    busy_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(AvatarLayer::scene(), screenkit::Move::Back);
}

eng::Scene* AvatarMenuLayer::scene() {
    return screenkit::sceneOf(create());
}

AvatarMenuLayer* AvatarMenuLayer::create() {
    return eng::createObject<AvatarMenuLayer>();
}

bool AvatarMenuLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    const float W = screenSize.width;
    const eng::Point c(W / 2, screenSize.height / 2);
    const struct {
        const char* caption;
        const char* frame;
        eng::Point at;
        void (AvatarMenuLayer::*handler)(eng::Ref*);
    } buttons[] = {
        {"STORE", "b03_top.png", c + eng::Point(0, 48), &AvatarMenuLayer::onStore},
        {"AVATAR", "b03_mid.png", c, &AvatarMenuLayer::onSkin},
        {"CONFIGURE", "b03_mid.png", c + eng::Point(0, -48), &AvatarMenuLayer::onConfig},
        {"CONTROLS", "b03_bot.png", c + eng::Point(0, -96), &AvatarMenuLayer::onControls},
        {"BACK", "b03_sml.png", eng::Point(56, 32), &AvatarMenuLayer::onBack},
    };
    for (const auto& b : buttons) {
        addButton(this, b.frame, b.at, eng::MenuItem::bind(this, b.handler));
        addCaption(this, b.caption, b.at);
    }
    addButton(this, "KVad.png", eng::Point(W - 60, 80), eng::MenuItem::bind(this, &AvatarMenuLayer::onKV));
    addFaintBackground(this, 3, false);
    return true;
}

// The sound comes before the guard, so a repeated press still clicks. The factory is called after
// it, so a refused press builds no scene.
void AvatarMenuLayer::leaveTo(eng::Scene* (*target)(), bool fromRight) {
    screenkit::playSound(screenkit::kButtonSound);
    if (busy_) return;
    busy_ = true;
    screenkit::leaveTo(target(), fromRight ? screenkit::Move::Deeper : screenkit::Move::Back);
}

void AvatarMenuLayer::onStore(eng::Ref*) {
    leaveTo(&StoreLayer::scene, true);
}
void AvatarMenuLayer::onSkin(eng::Ref*) {
    leaveTo(&AvatarLayer::scene, true);
}
void AvatarMenuLayer::onConfig(eng::Ref*) {
    leaveTo(&ConfigLayer::scene, true);
}
void AvatarMenuLayer::onControls(eng::Ref*) {
    leaveTo(&ControlsLayer::scene, true);
}
void AvatarMenuLayer::onBack(eng::Ref*) {
    leaveTo(&MenuLayer::scene, false);
}
void AvatarMenuLayer::onKV(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    ApplicationInterface::openBrambletonAppLink();
}
