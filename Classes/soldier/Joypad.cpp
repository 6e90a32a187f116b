/*
 * Turns touches into aim and movement for a twin-stick control. The touch handlers record which
 * touch owns which stick, the raw knob point, the angles and the fire flag; updateStep then moves
 * the knob sprites. Offsets and vectors are read back from the sprite positions, so they change
 * after the next updateStep, whereas angles and fire() change with the touch itself. Centres are
 * always taken from the layout globals, while scales and radii are fixed in init.
 */
#include "soldier/Joypad.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "shell/GameModes.h"
#include "shell/Helpers.h"
#include "shell/SharedGlobals.h"

namespace {

// A stored pad scale that is not a sane positive number would give a zero or
// huge knob radius (and NaN stick offsets); such values fall back to 1.
float safePadScale(float scale, const char* name) {
    // The lower limit also keeps the whole-number radius above zero: 0.1 * 40 gives 4. The offset
    // getters divide by that radius.
    if (std::isfinite(scale) && scale >= 0.1f && scale <= 4.0f) return scale;
    eng::logMessage(eng::LogLevel::Warn, "joypad", "pad scale %s = %g ignored", name, scale);
    return 1.0f;
}

// The valid modes are the ones invert() understands: 0 none, 1 x, 2 y, 3 both.
int storedInvert(const char* key) {
    const int value = eng::UserDefault::sharedUserDefault()->getIntegerForKey(key, 0);
    if (value >= 0 && value <= 3) return value;
    eng::logMessage(eng::LogLevel::Warn, "joypad", "stored %s = %d ignored", key, value);
    return 0;
}

float heading(eng::Point d) {
    return vectorToHeading(cpv(d.x, d.y));
}

}  // namespace

Joypad* Joypad::create() {
    return eng::createObject<Joypad>();
}

Joypad::~Joypad() = default;

eng::Sprite* Joypad::addPadSprite(const std::string& frame, float scale) {
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        // Controls still work without their pictures.
        eng::logMessage(eng::LogLevel::Warn, "joypad", "no sprite frame %s", frame.c_str());
        // An empty sprite fills the gap because the other methods use the sprite members without
        // null checks.
        sprite = eng::Sprite::create();
    }
    sprite->setAnchorPoint(eng::Point(0.5f, 0.5f));
    sprite->setScale(scale);
    addChild(sprite);
    return sprite;
}

bool Joypad::init() {
    if (!eng::Node::init()) return false;
    aimOwned_ = moveOwned_ = false;
    aimTouch_ = moveTouch_ = 0;

    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    if (gameType == kGameTypeTraining) {
        // Training teaches the default layout.
        swapSticks_ = false;
        moveInvert_ = aimInvert_ = 0;
        moveFires_ = false;
    } else {
        swapSticks_ = settings->getIntegerForKey("InputSwap", 0) != 0;
        moveInvert_ = storedInvert("InputMoveInvert");
        aimInvert_ = storedInvert("InputAimInvert");
        moveFires_ = settings->getIntegerForKey("InputMoveType", 0) != 0;
    }

    const float fireScale = safePadScale(FIRE_PAD_SCL, "FIRE_PAD_SCL");
    const float moveScale = safePadScale(MOVE_PAD_SCL, "MOVE_PAD_SCL");
    // Pads below, knobs above.
    firePad_ = addPadSprite("firePad.png", fireScale);
    movePad_ = addPadSprite("movePad.png", moveScale);
    fireHighlight_ = addPadSprite("firePad.png", fireScale);
    moveHighlight_ = addPadSprite("movePad.png", moveScale);
    fireStick_ = addPadSprite("fireStick.png", fireScale);
    moveStick_ = addPadSprite("moveStick.png", moveScale);
    aimKnob_ = moveKnob_ = eng::Point();
    fireAngle_ = directionAngle_ = 0;

    // The fraction is cut off: scale 1.33 gives 53.2, stored as 53.
    aimRadius_ = static_cast<int>(fireScale * kKnobTravel);
    moveRadius_ = static_cast<int>(moveScale * kKnobTravel);

    // The knobs start on the centres the frame update will use, swapped or not,
    // so the first offsets already lie within -1..1.
    placeCentres();
    fireStick_->setPosition(aimCentre_);
    moveStick_->setPosition(moveCentre_);
    firePad_->setPosition(aimCentre_);
    fireHighlight_->setPosition(aimCentre_);
    movePad_->setPosition(moveCentre_);
    moveHighlight_->setPosition(moveCentre_);

    fire_ = moveActive_ = aimActive_ = false;
    moveDisabled_ = fireDisabled_ = false;
    return true;
}

// Runs on each updateStep too, so a change to LEFT_PAD or RIGHT_PAD takes effect on the next step.
// Unswapped, the left pad moves and the right pad aims.
void Joypad::placeCentres() {
    eng::Point c1 = LEFT_PAD;
    eng::Point c2 = RIGHT_PAD;
    if (swapSticks_) std::swap(c1, c2);
    aimCentre_ = c2;
    moveCentre_ = c1;
}

eng::Point Joypad::invert(eng::Point d, int mode) {
    if (mode == 1 || mode == 3) d.x = -d.x;
    if (mode == 2 || mode == 3) d.y = -d.y;
    return d;
}

// Keeps the direction and shortens the distance: with centre (0, 0) and radius 40, a knob at (60,
// 80) is 100 away and lands on (24, 32). A knob on the centre returns early, so there is no
// division by zero.
eng::Point Joypad::clampToRadius(eng::Point knob, eng::Point centre, float radius) {
    const eng::Point d = knob - centre;
    const float length = d.length();
    if (length <= radius) return knob;
    return centre + d * (radius / length);
}

bool Joypad::touchBeganHandler(eng::Point point, long touch) {
    return beginTouch(point, touch);
}

// Gives the touch to at most one stick per call. Aiming is tested first and wins where the two
// circles overlap. A stick that is already owned or disabled is passed over.
bool Joypad::beginTouch(eng::Point p, long touch) {
    const float a = aimCentre_.distance(p);
    const float b = moveCentre_.distance(p);
    if (!aimOwned_ && a < kCaptureRadius && !fireDisabled_) {
        aimOwned_ = true;
        aimTouch_ = touch;
        aimKnob_ = p;
        fireAngle_ = heading(invertAim(p - aimCentre_));
        aimActive_ = true;
        if (!moveFires_) {
            // With radius 40, a touch 30 points from the centre only aims, while one at 50 also
            // fires.
            fire_ = a > static_cast<float>(aimRadius_);
            fireHighlight_->setVisible(fire_);
        }
        return true;
    }
    if (!moveOwned_ && b < kCaptureRadius && !moveDisabled_) {
        moveOwned_ = true;
        moveTouch_ = touch;
        moveKnob_ = p;
        directionAngle_ = heading(invertMove(p - moveCentre_));
        moveActive_ = true;
        // In this mode holding the movement stick is the trigger, and the distance of the aiming
        // knob does not matter.
        if (moveFires_) fire_ = true;
        return true;
    }
    return false;
}

// An owned stick follows its touch at any distance; kCaptureRadius matters only for taking a
// stick.
void Joypad::touchMoveHandler(eng::Point p, long touch) {
    if (aimOwned_ && touch == aimTouch_) {
        aimKnob_ = p;
        fireAngle_ = heading(invertAim(p - aimCentre_));
        aimActive_ = true;
        if (!moveFires_) {
            fire_ = aimCentre_.distance(p) > static_cast<float>(aimRadius_);
            fireHighlight_->setVisible(fire_);
        }
    }
    if (moveOwned_ && touch == moveTouch_) {
        moveKnob_ = p;
        directionAngle_ = heading(invertMove(p - moveCentre_));
        if (moveFires_) fire_ = true;
    }
    // A finger that slides into a free stick's circle takes it too.
    beginTouch(p, touch);
}

void Joypad::touchEndHandler(eng::Point, long touch) {
    if (aimOwned_ && touch == aimTouch_) {
        aimOwned_ = false;
        aimTouch_ = 0;
        fireHighlight_->setVisible(false);
        fire_ = false;
        aimActive_ = false;
    }
    // A separate test rather than an else, because one finger can own both sticks after sliding
    // from one circle into the other.
    if (moveOwned_ && touch == moveTouch_) {
        moveOwned_ = false;
        moveTouch_ = 0;
        moveHighlight_->setVisible(false);
        moveActive_ = false;
        if (moveFires_) fire_ = false;
    }
}

// Drops ownership and the trigger but leaves knob positions and angles alone. A finger still on
// the screen can take an enabled stick again with its next move.
void Joypad::cancelTouches() {
    aimOwned_ = moveOwned_ = false;
    aimTouch_ = moveTouch_ = 0;
    fireHighlight_->setVisible(false);
    moveHighlight_->setVisible(false);
    fire_ = aimActive_ = moveActive_ = false;
}

// Call once per frame: the spring-back counts calls, not time. A released movement knob 40 points
// out goes to 32, then 25.6.
void Joypad::updateStep(float) {
    placeCentres();
    // There is no spring-back for aiming, so the knob and getFireVector keep the last aim after
    // release.
    if (aimActive_)
        fireStick_->setPosition(clampToRadius(aimKnob_, aimCentre_, static_cast<float>(aimRadius_)));
    if (!moveFires_) {
        if (moveActive_) {
            moveStick_->setPosition(clampToRadius(moveKnob_, moveCentre_, static_cast<float>(moveRadius_)));
        } else {
            // Springs back, keeping 80 % of the distance each frame.
            moveStick_->setPosition(moveCentre_ * 0.2f + moveStick_->getPosition() * 0.8f);
        }
    }
    firePad_->setPosition(aimCentre_);
    fireHighlight_->setPosition(aimCentre_);
    movePad_->setPosition(moveCentre_);
    moveHighlight_->setPosition(moveCentre_);
}

// With radius 40, a knob 20 points to the right gives 0.5, or -0.5 when x is inverted. After a
// release the value fades out with the spring-back instead of dropping to 0.
float Joypad::getXOffset() const {
    const float x = (moveStick_->getPositionX() - moveCentre_.x) / static_cast<float>(moveRadius_);
    return moveInvert_ == 1 || moveInvert_ == 3 ? -x : x;
}

float Joypad::getYOffset() const {
    const float y = (moveStick_->getPositionY() - moveCentre_.y) / static_cast<float>(moveRadius_);
    return moveInvert_ == 2 || moveInvert_ == 3 ? -y : y;
}

cpVect Joypad::getDirectionVector() const {
    const eng::Point d = invertMove(moveStick_->getPosition() - moveCentre_);
    return cpv(d.x, d.y);
}

cpVect Joypad::getFireVector() const {
    const eng::Point d = invertAim(fireStick_->getPosition() - aimCentre_);
    return cpv(d.x, d.y);
}

// v is neither clamped nor inverted here, but inversion applies on reading: with mode 1, an x of 1
// reads back as -1. Without a held touch the next updateStep starts pulling the knob back, so a
// lasting push must be set again each frame.
void Joypad::setMoveDirection(cpVect v) {
    moveStick_->setPosition(moveCentre_ + eng::Point(static_cast<float>(v.x), static_cast<float>(v.y)) *
                                              static_cast<float>(moveRadius_));
}

// Moves the knob only; the fire angle and trigger have their own setters.
void Joypad::setAimDirection(cpVect v) {
    fireStick_->setPosition(aimCentre_ + eng::Point(static_cast<float>(v.x), static_cast<float>(v.y)) *
                                             static_cast<float>(aimRadius_));
}

void Joypad::disableMovement(bool off) {
    moveDisabled_ = off;
    moveStick_->setVisible(!off);
    moveHighlight_->setVisible(!off);
    movePad_->setVisible(!off);
    // Releases both sticks, so a held aim is dropped as well and needs a new touch event.
    if (off) cancelTouches();
}

// The pad stays visible and just refuses new touches. setFiring can still set the trigger
// afterwards.
void Joypad::disableFiring(bool off) {
    fireDisabled_ = off;
    if (off) cancelTouches();
}
