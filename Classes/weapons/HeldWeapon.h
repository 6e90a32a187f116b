#pragma once
// What the hand-held weapons that fire no bullets share (launchers, beam,
// flame and energy weapons, melee weapons and the riot shield): the picture,
// its facing, the shell point, the clip's automatic reload and its refill,
// and the held placements that reset the shot counters.
#include <chipmunk/chipmunk.h>

#include <array>
#include <utility>

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "weapons/Weapon.h"

namespace eng {
class Sprite;
}

// A placement of the picture in the item node.
struct Placement {
    eng::Point position;
    eng::Point anchor;
    float rotation;
};

class HeldWeapon : public Weapon {
  public:
    ~HeldWeapon() override;

    bool isRight() const override;
    void setRight(bool right) override;
    cpVect getShellPoint() const override;
    eng::Texture2D* getWeaponTexture() const override;
    eng::Rect getWeaponRect() const override;

    eng::Sprite* getWeaponSprite() const { return weaponSprite_.get(); }

  protected:
    // Base init, then the picture of the frame (not yet in the node).
    bool initPicture(const char* frame);
    // A sprite of a sheet frame, or an empty one when the frame is not loaded.
    static eng::Sprite* spriteFromFrame(const char* frame);

    // Starts a reload when the clip is empty and spare rounds are left.
    void autoReload();
    // Ends a reload whose time is up: the clip fills from the spare rounds.
    void completeReload();
    void resetShotState();
    // The node at rest in the hand (scale 1) with the picture placed so.
    void placeHeld(const Placement& placement);
    // The node on the map (scale playerScale) with the picture upright.
    void placeOnMap(float pictureRotation = 0);

    eng::RefPtr<eng::Sprite> weaponSprite_;
};
