#pragma once
// The weapon and grenade the local soldier holds, the clip and reserve
// counters of the announced weapon and a blinking status word (reloading,
// no ammunition, low ammunition), at the top of the match screen.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng
class Weapon;

class AmmoMeter : public eng::Node {
  public:
    enum class WeaponState { None = 0, Reloading = 1, NoAmmo = 2, LowAmmo = 3 };

    static AmmoMeter* create();
    ~AmmoMeter() override;
    bool init() override;

    void onWeaponChanged(eng::Ref* weapon);
    void onGrenadeChanged(eng::Ref* weapon);
    // With a weapon it becomes the counted one; without, the icon hides and
    // the counted weapon stays.
    void setWeapon(Weapon* weapon);
    void setGrenade(Weapon* grenade);

    // Steps with the local soldier.
    void updateStep(float dt);
    // Steps with a given soldier state: alive, and its current primary weapon.
    void updateStep(float dt, bool soldierAlive, Weapon* primary);
    void setWeaponState(int state);

    // "%d%d%d" of hundreds, tens and units: 7 -> "007", 1000 -> "1000".
    static std::string formatCount(int value);

    Weapon* getCountedWeapon() const { return countedWeapon_.get(); }
    int getWeaponState() const { return state_; }
    eng::LabelAtlas* getClipCounter() const { return clipCounter_; }
    eng::LabelAtlas* getReserveCounter() const { return reserveCounter_; }
    eng::LabelAtlas* getStatusLabel() const { return statusLabel_; }
    eng::Sprite* getWeaponIcon() const { return weaponIcon_; }
    eng::Sprite* getGrenadeIcon() const { return grenadeIcon_; }

  private:
    static void showPicture(eng::Sprite* icon, Weapon* weapon);

    // Retained, so that a weapon dropped or expired while counted stays readable.
    eng::RefPtr<Weapon> countedWeapon_;
    int state_ = 0;
    float blinkTimer_ = 0;
    eng::Point statusBase_{-15, 0};
    eng::Sprite* weaponIcon_ = nullptr;
    eng::Sprite* grenadeIcon_ = nullptr;
    eng::LabelAtlas* clipCounter_ = nullptr;
    eng::LabelAtlas* reserveCounter_ = nullptr;
    eng::LabelAtlas* statusLabel_ = nullptr;
};
