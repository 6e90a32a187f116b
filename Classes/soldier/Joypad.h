#pragma once
// The on-screen twin-stick control of a match: a movement stick that walks,
// flies, jumps and ducks the local soldier and an aiming stick whose
// direction is the aim and whose deflection beyond its radius fires. The HUD
// owns it; the stage hands it every touch and reads it once per frame.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class Joypad : public eng::Node {
  public:
    // Radius around each pad centre within which a touch is taken.
    static constexpr float kCaptureRadius = 90.0f;
    // Knob travel at stick scale 1.
    static constexpr float kKnobTravel = 40.0f;

    static Joypad* create();
    Joypad() = default;
    ~Joypad() override;
    bool init() override;

    // Whether a stick took the touch.
    bool touchBeganHandler(eng::Point point, long touch);
    void touchMoveHandler(eng::Point point, long touch);
    void touchEndHandler(eng::Point point, long touch);
    void cancelTouches();
    void updateStep(float dt);

    float getFireAngle() const { return fireAngle_; }
    float getDirectionAngle() const { return directionAngle_; }
    bool fire() const { return fire_; }
    bool isMoveActive() const { return moveActive_; }
    bool isAimActive() const { return aimActive_; }

    // Movement knob offset over its radius, each axis in -1..1, inverted as stored.
    float getXOffset() const;
    float getYOffset() const;
    cpVect getOffset() const { return cpv(getXOffset(), getYOffset()); }
    // Knob offsets from their pad centres in points, inverted as stored.
    cpVect getDirectionVector() const;
    cpVect getFireVector() const;

    // Steering the sticks without touches; v is in knob radii.
    void setMoveDirection(cpVect v);
    void setAimDirection(cpVect v);

    // Scripted aiming (the training's firing demonstration): the trigger and
    // the aim as a held stick would give them.
    void setFiring(bool on) { fire_ = on; }
    void setFireAngle(float degrees) { fireAngle_ = degrees; }

    void disableMovement(bool off);
    void disableFiring(bool off);
    bool isMovementDisabled() const { return moveDisabled_; }
    bool isFiringDisabled() const { return fireDisabled_; }

    // Hooks for other input devices.
    void startControl() {}
    void stopControl() {}
    void updateSpecialInput(float) {}
    int padType() const { return 0; }

    eng::Point getAimCentre() const { return aimCentre_; }
    eng::Point getMoveCentre() const { return moveCentre_; }
    int getAimRadius() const { return aimRadius_; }
    int getMoveRadius() const { return moveRadius_; }
    bool getSwapSticks() const { return swapSticks_; }
    // The stage lights the move pad while the jet pack fires.
    eng::Sprite* getMoveHighlight() const { return moveHighlight_.get(); }
    eng::Sprite* getFireHighlight() const { return fireHighlight_.get(); }
    eng::Sprite* getMoveStick() const { return moveStick_.get(); }
    eng::Sprite* getFireStick() const { return fireStick_.get(); }

  private:
    bool beginTouch(eng::Point p, long touch);
    void placeCentres();
    eng::Point invertAim(eng::Point d) const { return invert(d, aimInvert_); }
    eng::Point invertMove(eng::Point d) const { return invert(d, moveInvert_); }
    static eng::Point invert(eng::Point d, int mode);
    eng::Sprite* addPadSprite(const std::string& frame, float scale);
    static eng::Point clampToRadius(eng::Point knob, eng::Point centre, float radius);

    eng::RefPtr<eng::Sprite> moveStick_;
    eng::RefPtr<eng::Sprite> fireStick_;
    eng::RefPtr<eng::Sprite> fireHighlight_;
    eng::RefPtr<eng::Sprite> moveHighlight_;
    eng::RefPtr<eng::Sprite> firePad_;
    eng::RefPtr<eng::Sprite> movePad_;
    eng::Point aimCentre_, moveCentre_;
    // A stick is owned when its flag is set; any id, 0 included, may own it.
    bool aimOwned_ = false, moveOwned_ = false;
    long aimTouch_ = 0, moveTouch_ = 0;
    eng::Point aimKnob_, moveKnob_;
    float fireAngle_ = 0, directionAngle_ = 0;
    bool fire_ = false;
    bool moveActive_ = false, aimActive_ = false;
    bool moveDisabled_ = false, fireDisabled_ = false;
    int aimRadius_ = 40, moveRadius_ = 40;
    bool swapSticks_ = false;
    int moveInvert_ = 0, aimInvert_ = 0;
    bool moveFires_ = false;
};
