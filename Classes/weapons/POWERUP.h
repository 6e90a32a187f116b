#pragma once
// The item that acts on the soldier who touches it instead of being carried.
// Its kind decides: 14 the health pack (one point a frame, 100 in all, up to
// full health), 15 the boost tank (30 s of unlimited jet power with a red
// flame), 22 the plasma charge a plasma ball gives (30 s without jet power,
// an explosive pulse every 7 s). Acts on the local soldier only.
#include "engine/Sprite.h"
#include "weapons/Weapon.h"

namespace eng {
class Sprite;
}

class POWERUP : public Weapon {
  public:
    static constexpr float kBoostTime = 30;
    static constexpr float kPlasmaTime = 30;
    static constexpr float kPulseInterval = 7;

    static POWERUP* create();
    ~POWERUP() override;
    bool init() override;

    void initBody() override;
    void updateItemStep(float) override {}
    bool setContact(bool contact, const std::string& peerId, int collisionType) override;
    void setMapConfiguration() override;
    bool isRight() const override;
    void setRight(bool right) override;
    bool canPlayerBeModed() const override;
    bool isModItem() const override { return true; }
    void startPlayerMod() override;
    void stopPlayerMod() override;
    bool doPlayerMod(float dt) override;
    void updateRemoteWeaponStep(float dt) override;
    void setAmmoType(ItemType type) override;
    eng::Texture2D* getWeaponTexture() const override;
    eng::Rect getWeaponRect() const override;

    eng::Sprite* getPowerupSprite() const { return powerupSprite_.get(); }
    float getHealGiven() const { return healGiven_; }

  private:
    eng::RefPtr<eng::Sprite> powerupSprite_;
    float healGiven_ = 0;
    float boostElapsed_ = 0;
    float plasmaElapsed_ = 0;
    float pulseTimer_ = 0;
    eng::Rect healthPackRect_;
    eng::Rect boostTankRect_;
};
