#pragma once
// A soldier of the match as the training lesson moves it: the local soldier,
// the drill sergeant or the robot's body. Holds the soldier without owning it.
#include "modes/LessonBody.h"

class SoldierController;

class SoldierLessonBody : public LessonBody {
  public:
    explicit SoldierLessonBody(SoldierController* soldier = nullptr) : soldier_(soldier) {}
    void setSoldier(SoldierController* soldier) { soldier_ = soldier; }
    SoldierController* getSoldier() const { return soldier_; }

    cpVect getPosition() override;
    void setPosition(cpVect position) override;
    cpVect getVelocity() override;
    void setVelocity(cpVect velocity) override;
    cpVect getForce() override;
    void setForce(cpVect force) override;
    bool getMove() override;
    void setMove(bool move) override;
    void setJoyOffset(cpVect offset) override;
    void setThrust(bool on) override;
    void setFireAngle(float degrees) override;
    void setDucked(bool ducked) override;
    bool getContact() override;
    void setContact(bool contact) override;
    float getPower() override;
    void setPower(float power) override;
    int getHP() override;
    void setHP(int hp) override;
    void setArmRotations(float otherArm, float weaponArm) override;
    void setHeadRotation(float degrees) override;

  private:
    cpBody* body() const;

    SoldierController* soldier_;
};
