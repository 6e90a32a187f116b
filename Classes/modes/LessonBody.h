#pragma once
// One soldier body as the training lesson moves it: the player, the drill
// sergeant and the robot. The lesson writes the same stick state the touch
// controls write (move flag, stick offset, thrust, fire angle) and places or
// stops bodies outright during its scripted scenes.
#include <chipmunk/chipmunk.h>

class LessonBody {
  public:
    virtual ~LessonBody() = default;

    virtual cpVect getPosition() = 0;
    virtual void setPosition(cpVect position) = 0;
    virtual cpVect getVelocity() = 0;
    virtual void setVelocity(cpVect velocity) = 0;
    virtual cpVect getForce() = 0;
    virtual void setForce(cpVect force) = 0;

    virtual bool getMove() = 0;
    virtual void setMove(bool move) = 0;
    virtual void setJoyOffset(cpVect offset) = 0;
    virtual void setThrust(bool on) = 0;
    virtual void setFireAngle(float degrees) = 0;
    virtual void setDucked(bool ducked) = 0;
    virtual bool getContact() = 0;
    virtual void setContact(bool contact) = 0;
    virtual float getPower() = 0;
    virtual void setPower(float power) = 0;
    virtual int getHP() = 0;
    virtual void setHP(int hp) = 0;

    // Rotations (degrees) of the arm without the weapon and of the weapon arm.
    virtual void setArmRotations(float otherArm, float weaponArm) = 0;
    virtual void setHeadRotation(float degrees) = 0;
};
