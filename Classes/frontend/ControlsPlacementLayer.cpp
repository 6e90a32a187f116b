/*
 * Lets the player drag and scale the match controls and commits the layout when DONE is pressed.
 * The sprites hold the working state: placeControls() sets them from the shared globals or the
 * defaults, and touches and the plus and minus buttons alter the sprites alone. One touch at a
 * time can hold a control, which stays selected after the release so that it can be scaled.
 * onDone() copies the sprites to the globals and the stored settings, and may ask whether to push
 * the change before leave() runs.
 */
#include "frontend/ControlsPlacementLayer.h"

#include <cmath>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/LabelTTF.h"
#include "engine/String.h"
#include "engine/Touch.h"
#include "frontend/ControlsLayer.h"
#include "frontend/ProfileMarks.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"

namespace {

// A control is translucent until it is selected; the dimmed value is for the scale buttons while
// they are disabled.
constexpr uint8_t kControlOpacity = 150;
constexpr uint8_t kSelectedOpacity = 255;
constexpr uint8_t kDimmedOpacity = 100;
constexpr float kPlusMinusCaptionScale = 0.65f;

// Indexed by the same constants as controls_. The order also settles which control takes a touch
// where two overlap: the earlier one.
const char* const kFrames[ControlsPlacementLayer::kControlCount] = {
    "grenadeBtn.png", "meleeBtn.png", "zoomBtn.png",    "ammoBtn.png",
    "movePad.png",    "firePad.png",  "applink_new.png"};

bool swapped() {
    return StoredSettings::getInt(settings::kInputSwap) == 1;
}

// The settings hold whole numbers: an x of 100.7 is stored as 100, the cast dropping the fraction.
void storePosition(const char* keyX, const char* keyY, const eng::Point& at) {
    StoredSettings::setInt(keyX, static_cast<int>(at.x));
    StoredSettings::setInt(keyY, static_cast<int>(at.y));
}

}  // namespace

eng::Scene* ControlsPlacementLayer::scene() {
    return screenkit::sceneOf(create());
}

ControlsPlacementLayer* ControlsPlacementLayer::create() {
    return eng::createObject<ControlsPlacementLayer>();
}

// Cuts a coordinate to a whole number of kSnap steps. The cast goes toward zero and never rounds
// away from it: 3.9 steps become 3, and -0.5 steps become 0.
float ControlsPlacementLayer::snap(float coordinate) {
    return static_cast<float>(static_cast<int>(coordinate / kSnap) * kSnap);
}

float ControlsPlacementLayer::scaleStep(float scale, bool up) {
    const double next = static_cast<double>(scale) + (up ? 0.1 : -0.1);
    if (up && next > kMaxScale) return kMaxScale;
    if (!up && next < kMinScale) return kMinScale;
    return static_cast<float>(next);
}

bool ControlsPlacementLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    const float W = screenSize.width, H = screenSize.height;
    const eng::Point c(W / 2, H / 2);

    eng::Sprite* background = eng::Sprite::create("bg_new.png");
    // If the image cannot be loaded, an empty sprite takes its place, so the calls below still
    // have an object to work on.
    if (!background) background = eng::Sprite::create();
    background->setPosition(c);
    // The scale is 1 on a 480 by 320 screen and 2 across a width of 960. The axes are scaled
    // apart, so the picture stretches with the screen's shape.
    background->setScaleX(W / 480);
    background->setScaleY(H / 320);
    addChild(background, 0);
    for (const auto& [frame, at] : {std::pair{"healthBar.png", eng::Point(W / 2 - 100, H - 25)},
                                    std::pair{"ammoBar.png", eng::Point(W / 2 + 110, H - 25)}}) {
        eng::Sprite* meter = frameSprite(frame);
        meter->setPosition(at);
        // Faint scenery to place the controls against: the meters are not in controls_, so they
        // cannot be picked up.
        meter->setOpacity(50);
        addChild(meter, 1);
    }
    if (eng::LabelTTF* hint =
            eng::LabelTTF::create("DRAG CONTROLS TO MOVE   USE (+/-) TO SCALE", "Arial-BoldMT", 36)) {
        hint->setScale(0.35f);
        hint->setPosition(eng::Point(W / 2, H - 15));
        addChild(hint, 1);
    }

    for (int i = 0; i < kControlCount; ++i) {
        controls_[i] = frameSprite(kFrames[i]);
        controls_[i]->setOpacity(kControlOpacity);
        addChild(controls_[i], 2);
    }
    eng::Sprite* pick = controls_[kPickUp];
    // The tag marks the one control that cannot be scaled; selectItem(), onPlus() and onMinus()
    // test for it.
    pick->setTag(kPickUpTag);
    const eng::Size pickSize = pick->getContentSize();
    for (const auto& [frame, dx] : {std::pair{"wepChangeBtn.png", 30.0f}, std::pair{"dualBtn.png", -30.0f}}) {
        eng::Sprite* part = frameSprite(frame);
        // Positions here count from the parent's corner, so the two icons sit 30 to either side of
        // its middle and travel with it when it is dragged.
        part->setPosition(eng::Point(pickSize.width / 2 + dx, pickSize.height / 2));
        pick->addChild(part);
    }
    // Has to follow the loop above, because it uses the sprites in controls_ without a null test.
    placeControls(false);

    plus_ = addButton(this, "b03_right.png", c + eng::Point(25, 45),
                      eng::MenuItem::bind(this, &ControlsPlacementLayer::onPlus), 3);
    minus_ = addButton(this, "b03_left.png", c + eng::Point(-25, 45),
                       eng::MenuItem::bind(this, &ControlsPlacementLayer::onMinus), 3);
    plusCaption_ = addCaption(this, "+", c + eng::Point(25 - 5, 45), kPlusMinusCaptionScale, 4);
    minusCaption_ = addCaption(this, "-", c + eng::Point(-25 + 5, 45), kPlusMinusCaptionScale, 4);
    addButton(this, "b03_mid.png", c, eng::MenuItem::bind(this, &ControlsPlacementLayer::onDefault), 3);
    addCaption(this, "DEFAULT", c, kCaptionScale, 4);
    addButton(this, "b03_mid.png", c + eng::Point(0, -45),
              eng::MenuItem::bind(this, &ControlsPlacementLayer::onDone), 3);
    addCaption(this, "DONE", c + eng::Point(0, -45), kCaptionScale, 4);
    // Nothing is selected yet, so scaling starts disabled. The buttons and their captions must
    // exist by now to be dimmed.
    setScaleButtons(false);

    // Kept so that onDone() can tell whether the cached layout changed during the visit.
    layoutAtEntry_ = StoredSettings::getString(settings::kCachedControls);
    selected_ = nullptr;
    holdingTouch_ = kNoTouch;
    moved_ = false;
    ApplicationInterface::removeAdBanner();
    // This mode delivers touches in lists, the form that the ccTouches methods take.
    setTouchMode(eng::TouchMode::AllAtOnce);
    setTouchEnabled(true);
    return true;
}

// A pad's position belongs to a side of the screen but its scale to the stick, so a swap exchanges
// only the positions. The pick-up control gets no scale. Only sprites change here: the defaults
// reach the globals and the settings through onDone().
void ControlsPlacementLayer::placeControls(bool defaults) {
    const bool swap = swapped();
    const eng::Point left = defaults ? defaultLeftPadPos : LEFT_PAD;
    const eng::Point right = defaults ? defaultRightPadPos : RIGHT_PAD;
    controls_[kMovePad]->setPosition(swap ? right : left);
    controls_[kAimPad]->setPosition(swap ? left : right);
    controls_[kGrenade]->setPosition(defaults ? defaultGrenadePos : GRENADE_POS);
    controls_[kMelee]->setPosition(defaults ? defaultPunchPos : PUNCH_POS);
    controls_[kZoom]->setPosition(defaults ? defaultZoomPos : ZOOM_POS);
    controls_[kReload]->setPosition(defaults ? defaultReloadPos : RELOAD_POS);
    controls_[kPickUp]->setPosition(defaults ? defaultPickPos : PICK_POS);
    controls_[kMovePad]->setScale(defaults ? defaultMovePadScl : MOVE_PAD_SCL);
    controls_[kAimPad]->setScale(defaults ? defaultFirePadScl : FIRE_PAD_SCL);
    controls_[kGrenade]->setScale(defaults ? defaultGrenadeScl : GRENADE_SCL);
    controls_[kMelee]->setScale(defaults ? defaultPunchScl : PUNCH_SCL);
    controls_[kZoom]->setScale(defaults ? defaultZoomScl : ZOOM_SCL);
    controls_[kReload]->setScale(defaults ? defaultReloadScl : RELOAD_SCL);
}

void ControlsPlacementLayer::setScaleButtons(bool on) {
    const uint8_t opacity = on ? kSelectedOpacity : kDimmedOpacity;
    for (eng::MenuItemSprite* item : {plus_.item, minus_.item})
        if (item) {
            item->setEnabled(on);
            item->setOpacity(opacity);
        }
    for (eng::LabelAtlas* caption : {plusCaption_, minusCaption_})
        if (caption) caption->setOpacity(opacity);
}

void ControlsPlacementLayer::ccTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* t : touches) touchBeganHandler(t->getLocation(), t->getID());
}
void ControlsPlacementLayer::ccTouchesMoved(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* t : touches) touchMoveHandler(t->getLocation(), t->getID());
}
void ControlsPlacementLayer::ccTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* t : touches) touchEndHandler(t->getLocation(), t->getID());
}
// A cancel ends the drag whichever touches it lists, without comparing their ids.
void ControlsPlacementLayer::ccTouchesCancelled(const std::vector<eng::Touch*>&) {
    cancelTouches();
}

// Takes the first control in array order that accepts the touch, not the nearest one. A touch that
// hits nothing leaves the current selection and its scale buttons as they are.
void ControlsPlacementLayer::touchBeganHandler(const eng::Point& at, long id) {
    for (eng::Sprite* control : controls_)
        if (selectItem(control, at, id)) return;
}

bool ControlsPlacementLayer::selectItem(eng::Sprite* control, const eng::Point& at, long id) {
    // While one finger holds a control, further fingers are refused.
    if (holdingTouch_ != kNoTouch || !control) return false;
    // The image's width at scale 1: a shrunk control is still easy to pick up.
    const float reach = control->getContentSize().width;
    // The reach is a radius around the centre, a full width and not half: an image 60 wide is
    // caught from anywhere less than 60 away.
    if (control->getPosition().distance(at) >= reach) return false;
    // Must come before the new selection is set, because it clears selected_ and disables the
    // scale buttons.
    deSelectItem();
    selected_ = control;
    control->setOpacity(kSelectedOpacity);
    holdingTouch_ = id;
    // Keeps the control from jumping to the finger. With the control at (100, 80) and the touch at
    // (110, 85) the offset is (-10, -5), so a move to (150, 100) puts the control at (140, 95).
    grabOffset_ = control->getPosition() - at;
    if (control->getTag() != kPickUpTag) setScaleButtons(true);
    return true;
}

// Leaves holdingTouch_ alone; the callers set it themselves.
void ControlsPlacementLayer::deSelectItem() {
    if (selected_) selected_->setOpacity(kControlOpacity);
    setScaleButtons(false);
    selected_ = nullptr;
}

void ControlsPlacementLayer::touchMoveHandler(const eng::Point& at, long id) {
    // Ignores fingers other than the one that picked the control up.
    if (id != holdingTouch_ || !selected_) return;
    selected_->setPosition(at + grabOffset_);
    moved_ = true;
}

void ControlsPlacementLayer::touchEndHandler(const eng::Point& at, long id) {
    if (id != holdingTouch_) return;
    // A tap without movement only selects: the control is not snapped, so choosing it for scaling
    // does not shift it.
    if (moved_ && selected_) {
        const eng::Point released = at + grabOffset_;
        selected_->setPosition(eng::Point(snap(released.x), snap(released.y)));
    }
    // Only the hold ends here. selected_ stays, so plus and minus go on working on that control.
    holdingTouch_ = kNoTouch;
    screenkit::playSound(screenkit::kRefusalSound);
    moved_ = false;
}

// Unlike a normal release this does not snap: the control stays where the last move left it and
// loses its selection.
void ControlsPlacementLayer::cancelTouches() {
    deSelectItem();
    holdingTouch_ = kNoTouch;
    grabOffset_ = eng::Point();
    moved_ = false;
}

void ControlsPlacementLayer::onPlus(eng::Ref*) {
    // The buttons are disabled in both cases as well. The pick-up control is kept at its size
    // because onDone() saves no scale for it.
    if (!selected_ || selected_->getTag() == kPickUpTag) return;
    screenkit::playSound(screenkit::kButtonSound);
    selected_->setScale(scaleStep(selected_->getScale(), true));
}

void ControlsPlacementLayer::onMinus(eng::Ref*) {
    if (!selected_ || selected_->getTag() == kPickUpTag) return;
    screenkit::playSound(screenkit::kButtonSound);
    selected_->setScale(scaleStep(selected_->getScale(), false));
}

void ControlsPlacementLayer::onDefault(eng::Ref*) {
    placeControls(true);
    screenkit::playSound(screenkit::kButtonSound);
}

void ControlsPlacementLayer::onDone(eng::Ref*) {
    if (leaving_) return;
    // Stays set while the alert below is open, so a second press cannot commit the layout again.
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);

    // The reverse of placeControls(): whichever pad belongs on the left goes to LEFT_PAD, which is
    // the aiming pad after a swap. Both methods must follow the same rule, or the pads would trade
    // places from one visit to the next.
    const bool swap = swapped();
    LEFT_PAD = controls_[swap ? kAimPad : kMovePad]->getPosition();
    RIGHT_PAD = controls_[swap ? kMovePad : kAimPad]->getPosition();
    GRENADE_POS = controls_[kGrenade]->getPosition();
    PUNCH_POS = controls_[kMelee]->getPosition();
    ZOOM_POS = controls_[kZoom]->getPosition();
    RELOAD_POS = controls_[kReload]->getPosition();
    PICK_POS = controls_[kPickUp]->getPosition();
    FIRE_PAD_SCL = controls_[kAimPad]->getScale();
    MOVE_PAD_SCL = controls_[kMovePad]->getScale();
    GRENADE_SCL = controls_[kGrenade]->getScale();
    PUNCH_SCL = controls_[kMelee]->getScale();
    ZOOM_SCL = controls_[kZoom]->getScale();
    RELOAD_SCL = controls_[kReload]->getScale();

    ProfileMarks::saveControlVariables();
    StoredSettings::setFloat(settings::kFirePadScl, FIRE_PAD_SCL);
    StoredSettings::setFloat(settings::kMovePadScl, MOVE_PAD_SCL);
    StoredSettings::setFloat(settings::kGrenadeScl, GRENADE_SCL);
    StoredSettings::setFloat(settings::kZoomScl, ZOOM_SCL);
    StoredSettings::setFloat(settings::kReloadScl, RELOAD_SCL);
    StoredSettings::setFloat(settings::kPunchScl, PUNCH_SCL);
    storePosition(settings::kLeftPadX, settings::kLeftPadY, LEFT_PAD);
    storePosition(settings::kRightPadX, settings::kRightPadY, RIGHT_PAD);
    storePosition(settings::kGrenadePosX, settings::kGrenadePosY, GRENADE_POS);
    storePosition(settings::kPunchPosX, settings::kPunchPosY, PUNCH_POS);
    storePosition(settings::kZoomPosX, settings::kZoomPosY, ZOOM_POS);
    storePosition(settings::kReloadPosX, settings::kReloadPosY, RELOAD_POS);
    storePosition(settings::kPickPosX, settings::kPickPosY, PICK_POS);

    // True if the cached layout differs from the one read in init(), or if sync is already
    // switched on, even when nothing was moved.
    const bool ask = StoredSettings::getString(settings::kCachedControls) != layoutAtEntry_ ||
                     StoredSettings::getBool(settings::kSyncCachedControls);
    if (ask && ProfileMarks::isPlayerAuthenticated()) {
        eng::Array* buttons = eng::Array::create();
        buttons->addObject(eng::String::create("UNSYNC"));
        buttons->addObject(eng::String::create("PUSH"));
        AMessageBox::showAlert(
            [this](int button, eng::Ref*, eng::Ref*) { messageBoxHandler(button); }, "Push Control Changes?",
            "Would you like to save and PUSH these changes to your profile or UNSYNC and use "
            "them only on this device?",
            buttons, this, nullptr);
        // messageBoxHandler() leaves the screen once the player answers; going on here would leave
        // before that.
        return;
    }
    // A player who is not signed in gets no question: the change is marked at once and the stored
    // sync choice stays as it was.
    if (ask) ProfileMarks::mark(ProfilePart::ControlLayout);
    leave();
}

// Button 1 is PUSH, the second caption; any other value counts as UNSYNC. The layout is already
// stored on the device either way, so the answer decides only the mark and the sync setting.
void ControlsPlacementLayer::messageBoxHandler(int button) {
    if (button == 1) {
        ProfileMarks::mark(ProfilePart::ControlLayout);
        StoredSettings::setBool(settings::kSyncCachedControls, true);
    } else {
        StoredSettings::setBool(settings::kSyncCachedControls, false);
    }
    leave();
}

void ControlsPlacementLayer::leave() {
    screenkit::leaveTo(ControlsLayer::scene(), screenkit::Move::Back);
}
