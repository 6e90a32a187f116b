#pragma once
// What the fourteen bullet-firing guns share: the picture and its muzzle
// flash, how each gun is drawn (its FirearmSpec, written by the gun's own
// class; its numbers are its row of WeaponValues), the local fire cycle with clip and automatic reload, the
// replay of a remote player's shots by count, the shot sound, the shell point, the holding placements and the
// facing. The burst rifle and the rotary machine gun replace the cycle; every other gun is its spec and
// nothing more.
#include <chipmunk/chipmunk.h>

#include <array>
#include <utility>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"

struct FirearmSpec {
    // How the map placement leaves the picture's facing.
    enum class MapFacing {
        Keep,                   // the facing set before stays
        RightBeforeNodeScale,   // the picture's x scale goes back to 1 before the node's scale is set
        ScaleOneAfterNodeScale  // the picture's scale goes back to 1 after the node's scale is set
    };

    // Its base values are the kind's row of WeaponValues.
    ItemType type;
    const char* frame;
    int shotSound;

    eng::Point flashAnchor;
    float flashScaleX;
    float flashScaleY;
    float flashRotation;

    eng::Point primaryPosition;
    eng::Point primaryAnchor;
    float primaryRotation;
    eng::Point secondaryPosition;
    float secondaryRotation;

    bool ejectsShells = true;
    // The flash hangs on the picture instead of the gun node.
    bool flashOnPicture = false;
    MapFacing mapFacing = MapFacing::Keep;
};

class Firearm : public Weapon {
  public:
    ~Firearm() override;
    bool init() override;

    void updateItemStep(float dt) override;
    void updateRemoteItemStep(float dt) override;
    void setPrimaryConfiguration() override;
    void setSecondaryConfiguration() override;
    void setDualConfiguration() override;
    void setMapConfiguration() override;
    bool isRight() const override;
    void setRight(bool right) override;
    void triggerPull(float dt) override;
    void remoteTriggerPull(float dt) override;
    cpVect getShellPoint() const override;
    eng::Texture2D* getWeaponTexture() const override;
    eng::Rect getWeaponRect() const override;
    void playSound() override;

    const FirearmSpec& getSpec() const { return spec(); }
    eng::Sprite* getWeaponSprite() const { return weaponSprite_.get(); }
    eng::Sprite* getFlareSprite() const { return flareSprite_.get(); }

  protected:
    // The gun's constants; each gun class returns its own.
    virtual const FirearmSpec& spec() const = 0;

    // One local round: flash, sound, the holder fires, casing, count, clip.
    void fireRound();
    // Starts a reload when the clip is empty and spare rounds are left.
    void autoReload();
    // Ends a reload whose time is up: the clip fills from the spare rounds.
    void completeReload();
    // Counters and spread seed back to 0, as every placement does.
    void resetShotState();
    void placeHeld(const eng::Point& position, const eng::Point& anchor, float rotation);
    void placeNodeAtRest();
    void showFlash() const;
    // Puts the picture and the flash into the gun node.
    virtual void buildNodeTree();

    // A sprite of a sheet frame, or an empty one when the frame is not loaded.
    static eng::Sprite* spriteFromFrame(const char* frame);

    eng::RefPtr<eng::Sprite> weaponSprite_;
    eng::RefPtr<eng::Sprite> flareSprite_;
};
