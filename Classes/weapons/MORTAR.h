#pragma once
// The grenade launcher's shell: it falls under gravity, turns into its
// flight, bounces like a grenade and is armed 1.1 s after its launch,
// whatever it touched.
#include "weapons/Munition.h"

class MORTAR : public Munition {
  public:
    static MORTAR* create();
    bool init() override;

    void initBody() override;
    void updateItemStep(float dt) override;
    bool setContact(bool contact, const std::string& peerId, int collisionType) override;
    void setMapConfiguration() override;
    void updateEffects(float dt) override;
    eng::Texture2D* getWeaponTexture() const override;
    eng::Rect getWeaponRect() const override;

  protected:
    eng::Point primarySpritePosition() const override { return eng::Point(-10, -10); }
};
