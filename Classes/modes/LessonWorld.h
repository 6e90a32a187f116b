#pragma once
// What the training lesson reads and changes of its match: the three bodies
// it moves, the player's weapons, the joypad, the HUD, the sounds and the
// drones. The training stage gives the real ones; tests give scripted ones.
#include <chipmunk/chipmunk.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "modes/LessonBody.h"

class LessonWorld {
  public:
    enum class Slot { Primary, Secondary };
    // Screen points the pointing hand is placed against.
    enum class Anchor { AimPad, PickButton, AmmoMeter, ZoomButton, GrenadeButton, MoveStick, MeleeButton };
    struct Rounds {
        int ammo = 0;
        int clip = 0;
    };

    virtual ~LessonWorld() = default;

    virtual LessonBody& player() = 0;
    virtual LessonBody& sergeant() = 0;
    // The robot while it is in play, else null.
    virtual LessonBody* robot() = 0;

    // The player's weapons; a slot that is empty gives no rounds and no type.
    virtual std::optional<Rounds> getRounds(Slot slot) = 0;
    virtual void setAmmo(Slot slot, int ammo) = 0;
    virtual void setClip(Slot slot, int clip) = 0;
    virtual std::optional<int> getPrimaryType() = 0;
    virtual std::optional<float> getPrimaryZoomScale() = 0;
    virtual void switchWeapons() = 0;
    virtual int getGrenadeCount() = 0;
    virtual void giveGrenades(int itemType, int count) = 0;
    virtual void setPlayerView(float scale, int offset) = 0;
    // A new weapon put loose into the world, owned by this device.
    virtual void dropWeapon(int itemType, cpVect position, cpVect velocity, float spin) = 0;
    virtual void giveSergeantUzis() = 0;

    // Joypad.
    virtual void disableMovement(bool off) = 0;
    virtual void disableFiring(bool off) = 0;
    virtual bool isAimHeld() = 0;
    virtual void setPadFiring(bool firing) = 0;
    virtual void setFireOverlayVisible(bool visible) = 0;
    virtual void setPadFireAngle(float degrees) = 0;
    virtual void setAimKnob(eng::Point position) = 0;
    virtual eng::Point getAimCentre() = 0;
    virtual eng::Point getAnchor(Anchor anchor) = 0;

    // HUD and sound.
    virtual void addMessage(const std::string& text, eng::Color3B colour, int seconds) = 0;
    virtual void playVoice(int effect) = 0;
    virtual void playEffect(int effect) = 0;
    virtual void stopMusic() = 0;
    virtual void playMusic(const std::string& file, float volume, bool loop) = 0;
    virtual void setMeleeButtonVisible(bool visible) = 0;
    // Game over on the HUD and the end panel "TRAINING COMPLETE".
    virtual void endTraining() = 0;

    // Drones.
    virtual std::vector<std::string> getActiveHawkIds() = 0;
    // A hawk brought into play as a target that never fights; false when none is free.
    virtual bool addTargetHawk(cpVect position) = 0;
    virtual void parkHawk(const std::string& id) = 0;
    // Whether a hawk is in play, and every one of them parked; a world that
    // only lists its hawks' ids answers from that list.
    virtual bool hasActiveHawks() { return !getActiveHawkIds().empty(); }
    virtual void parkActiveHawks() {
        for (const std::string& id : getActiveHawkIds()) parkHawk(id);
    }
    // The robot dropped in at the position; false when no humanoid is free.
    virtual bool bringInRobot(cpVect position, cpVect velocity) = 0;
    virtual void parkRobot() = 0;

    // Uniform in [-1, 1).
    virtual float random() = 0;
};
