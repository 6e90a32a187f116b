/*
 * Declares the lesson's handle on a running match, so that lesson code works through the
 * LessonWorld interface and does not touch the HUD, soldiers or drones itself. Calls about the
 * screen and the pad have the HUD and its joypad to go through, and calls about hawks and the
 * robot have the enemy manager. The player, the sergeant and the robot are each wrapped in a
 * SoldierLessonBody that this object owns.
 */
#pragma once
// The training lesson's view of a running training match: the local soldier,
// the drill sergeant, the robot, the player's weapons, the joypad, the HUD,
// the sound front end and the enemy manager's hawks and humanoids.
#include <string>
#include <vector>

#include "modes/LessonWorld.h"
#include "modes/SoldierLessonBody.h"

// Names are enough for these classes because the header uses them only through pointers and
// references. SoldierLessonBody is held by value, so its full header is included above.
class EnemyManager;
class HUD;
class HumanoidDrone;
class Joypad;
class SoldierAIController;
class SoldierHostController;
class Weapon;

class TrainingWorld : public LessonWorld {
  public:
    TrainingWorld(HUD& hud, SoldierAIController& sergeant, EnemyManager& drones);

    LessonBody& player() override;
    // Hands out the member itself, so the reference is valid only as long as this world exists.
    LessonBody& sergeant() override { return sergeant_; }
    LessonBody* robot() override;

    std::optional<Rounds> getRounds(Slot slot) override;
    void setAmmo(Slot slot, int ammo) override;
    void setClip(Slot slot, int clip) override;
    std::optional<int> getPrimaryType() override;
    std::optional<float> getPrimaryZoomScale() override;
    void switchWeapons() override;
    int getGrenadeCount() override;
    void giveGrenades(int itemType, int count) override;
    void setPlayerView(float scale, int offset) override;
    void dropWeapon(int itemType, cpVect position, cpVect velocity, float spin) override;
    void giveSergeantUzis() override;

    void disableMovement(bool off) override;
    void disableFiring(bool off) override;
    bool isAimHeld() override;
    void setPadFiring(bool firing) override;
    void setFireOverlayVisible(bool visible) override;
    void setPadFireAngle(float degrees) override;
    void setAimKnob(eng::Point position) override;
    eng::Point getAimCentre() override;
    eng::Point getAnchor(Anchor anchor) override;

    void addMessage(const std::string& text, eng::Color3B colour, int seconds) override;
    void playVoice(int effect) override;
    void playEffect(int effect) override;
    void stopMusic() override;
    void playMusic(const std::string& file, float volume, bool loop) override;
    void setMeleeButtonVisible(bool visible) override;
    void endTraining() override;

    std::vector<std::string> getActiveHawkIds() override;
    bool addTargetHawk(cpVect position) override;
    void parkHawk(const std::string& id) override;
    bool hasActiveHawks() override;
    void parkActiveHawks() override;
    bool bringInRobot(cpVect position, cpVect velocity) override;
    void parkRobot() override;

    float random() override;

  private:
    Weapon* weaponIn(Slot slot);
    Joypad* joypad();

    // Being references, the HUD, the enemy manager and the sergeant's controller must outlive this
    // object, and they cannot be pointed at others later.
    HUD& hud_;
    EnemyManager& drones_;
    SoldierLessonBody player_;
    SoldierLessonBody sergeant_;
    SoldierLessonBody robot_;
    SoldierAIController& sergeantSoldier_;
    // Held by the enemy manager's pools.
    HumanoidDrone* robotDrone_ = nullptr;
};
