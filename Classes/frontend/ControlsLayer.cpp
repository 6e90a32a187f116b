/*
 * Edits the stick settings straight in the stored settings and redraws the captions from them. The
 * layer caches no values: a change writes its key, plays the click and calls updateLabels(), which
 * reads the keys back. leftKey() and rightKey() turn a side of the screen into the setting of the
 * stick that now lies there, so arrows and captions agree after a swap. The two exits share the
 * leaving_ flag.
 */
#include "frontend/ControlsLayer.h"

#include "frontend/ControlsPlacementLayer.h"
#include "frontend/SettingsLayer.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

constexpr int kInversionCount = 4;
// Offsets from the screen centre: on a 480 by 320 screen the left stick lies at (112, 245).
const eng::Point kLeftStick(-128, 85), kRightStick(128, 85), kLeftValue(-128, 20), kRightValue(128, 20);
constexpr float kInvertTitleLift = 16;

// A stored 1 means swapped; any other value leaves movement on the left.
bool swapped() {
    return StoredSettings::getInt(settings::kInputSwap) == 1;
}

}  // namespace

eng::Scene* ControlsLayer::scene() {
    return screenkit::sceneOf(create());
}

ControlsLayer* ControlsLayer::create() {
    return eng::createObject<ControlsLayer>();
}

// The value acts as two bits, 1 for X and 2 for Y, which is why 3 names both.
std::string ControlsLayer::inversionText(int value) {
    switch (value) {
        case 1:
            return "X";
        case 2:
            return "Y";
        case 3:
            return "X, Y";
        default:
            return "NONE";
    }
}

// An inversion belongs to the stick, not to the side. Once swapped, the left arrows edit the
// aiming key, so an inverted aiming axis moves across together with its stick.
const char* ControlsLayer::leftKey() {
    return swapped() ? settings::kInputAimInvert : settings::kInputMoveInvert;
}

const char* ControlsLayer::rightKey() {
    return swapped() ? settings::kInputMoveInvert : settings::kInputAimInvert;
}

bool ControlsLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    centre_ = eng::Point(screenSize.width / 2, screenSize.height / 2);
    const eng::Point c = centre_;
    addFaintBackground(this);
    for (const eng::Point& at : {kLeftStick, kRightStick}) {
        eng::Sprite* stick = frameSprite("moveStick.png");
        stick->setPosition(c + at);
        addChild(stick, 1);
    }
    addButton(this, "b03_sml.png", c + eng::Point(0, 85), eng::MenuItem::bind(this, &ControlsLayer::onSwap));
    addCaption(this, "SWAP", c + eng::Point(0, 85));
    addButton(this, "b03_left.png", c + eng::Point(-196, 20),
              eng::MenuItem::bind(this, &ControlsLayer::onPrevLeftInv));
    addButton(this, "b03_right.png", c + eng::Point(-60, 20),
              eng::MenuItem::bind(this, &ControlsLayer::onNextLeftInv));
    addButton(this, "b03_left.png", c + eng::Point(60, 20),
              eng::MenuItem::bind(this, &ControlsLayer::onPrevRightInv));
    addButton(this, "b03_right.png", c + eng::Point(196, 20),
              eng::MenuItem::bind(this, &ControlsLayer::onNextRightInv));
    for (const eng::Point& at : {kLeftValue, kRightValue})
        addCaption(this, "INVERT:", c + at + eng::Point(0, kInvertTitleLift), kCaptionScale / 2);
    addButton(this, "b03_big.png", c + eng::Point(0, -50),
              eng::MenuItem::bind(this, &ControlsLayer::onPlacement));
    addCaption(this, "PLACEMENT", c + eng::Point(0, -50));
    addButton(this, "b03_sml.png", eng::Point(56, 32), eng::MenuItem::bind(this, &ControlsLayer::onDone));
    addCaption(this, "BACK", eng::Point(56, 32));
    // Created empty, and before updateLabels() runs, which gives these four their texts.
    leftStick_ = addCaption(this, "", c + kLeftStick);
    rightStick_ = addCaption(this, "", c + kRightStick);
    leftValue_ = addCaption(this, "", c + kLeftValue);
    rightValue_ = addCaption(this, "", c + kRightValue);
    updateLabels();
    return true;
}

void ControlsLayer::updateLabels() {
    const bool swap = swapped();
    screenkit::setCaption(leftStick_, swap ? "AIMING" : "MOVEMENT", centre_ + kLeftStick);
    screenkit::setCaption(rightStick_, swap ? "MOVEMENT" : "AIMING", centre_ + kRightStick);
    screenkit::setCaption(leftValue_, inversionText(StoredSettings::getInt(leftKey())), centre_ + kLeftValue);
    screenkit::setCaption(rightValue_, inversionText(StoredSettings::getInt(rightKey())),
                          centre_ + kRightValue);
}

// Walks one stored inversion around the ring 0 to 3, with a delta of 1 or -1. Next from 3 gives 4
// % 4 = 0; previous from 0 gives -1, which becomes 3.
void ControlsLayer::step(const char* key, int delta) {
    int value = StoredSettings::getInt(key) + delta;
    // Next wraps by the remainder, previous from below 0 to the last value.
    value = delta > 0 ? value % kInversionCount : (value < 0 ? kInversionCount - 1 : value);
    // Stored before updateLabels(), which reads the key again to find the text.
    StoredSettings::setInt(key, value);
    screenkit::playSound(screenkit::kButtonSound);
    updateLabels();
}

void ControlsLayer::onSwap(eng::Ref*) {
    // Flips between 0 and 1, as 1 becomes 2 % 2 = 0. The inversion keys are not touched: their
    // captions change sides because leftKey() and rightKey() exchange their answers.
    StoredSettings::setInt(settings::kInputSwap, (StoredSettings::getInt(settings::kInputSwap) + 1) % 2);
    screenkit::playSound(screenkit::kButtonSound);
    updateLabels();
}

void ControlsLayer::onNextLeftInv(eng::Ref*) {
    step(leftKey(), 1);
}
void ControlsLayer::onPrevLeftInv(eng::Ref*) {
    step(leftKey(), -1);
}
void ControlsLayer::onNextRightInv(eng::Ref*) {
    step(rightKey(), 1);
}
void ControlsLayer::onPrevRightInv(eng::Ref*) {
    step(rightKey(), -1);
}

void ControlsLayer::onPlacement(eng::Ref*) {
    // Tested by onDone() too, so the exit pressed first wins and the other is ignored.
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(ControlsPlacementLayer::scene(), screenkit::Move::Back);
}

void ControlsLayer::onDone(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(SettingsLayer::scene(), screenkit::Move::Back);
}
