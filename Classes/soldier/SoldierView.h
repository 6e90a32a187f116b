#pragma once
// The drawing of one soldier: six part sprites (head, torso, two arms, two
// legs) in a small tree of holder nodes, a name label and a health bar. The
// soldier's controller hands it the body state each frame with updateBody and
// then calls updateStep, which animates facing, aiming arms, head tilt,
// walking legs, recoil and swings, label fading and visibility. Controllers
// hang the weapon nodes in its holders.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "soldier/Boostie.h"

namespace eng {
class LabelTTF;
}

class SoldierView : public eng::Node {
  public:
    enum Holder { kBackArmHolder, kTorsoHolder, kHeadHolder, kShieldHolder, kFrontArmHolder, kBodyPivot };

    static SoldierView* create();
    ~SoldierView() override;
    bool init() override;

    void updateBody(cpVect position, cpVect velocity, float bodyAngle, float fireAngle, cpVect joyOffset,
                    float thrustFactor, bool ducked);
    void updateStep(float dt);

    // New part sprites from the four textures (both arms share one, both legs one).
    void setPlayerSkin(int bodyType, eng::Texture2D* head, eng::Texture2D* torso, eng::Texture2D* arm,
                       eng::Texture2D* leg);
    int getBodyType() const { return bodyType_; }

    void setPlayerName(const std::string& name);
    const std::string& getPlayerName() const { return playerName_; }
    void hidePlayerLabel(bool hide);
    void showLabel();
    void setPlayerLabelOpacity(int opacity);
    int getPlayerLabelOpacity() const;
    void setPlayerLabelColor(const eng::Color3B& color);
    void setPlayerHealth(float health);

    // False hides at once; true waits for the next updateStep.
    void setIsVisible(bool visible);
    bool getIsVisible() const { return wantsVisible_; }
    void updateVisible(bool shown);
    // Both jet-pack flames vanish their trails (after a teleport such as a spawn).
    void resetStreak();
    // The flames' trail and smoke colour (the boost power-up).
    void setBoostColor(const eng::Color4B& color);
    Boostie* getFlameA() const { return flameA_.get(); }
    Boostie* getFlameB() const { return flameB_.get(); }

    void setPrimaryRecoilRotation(float degrees) { primaryRecoilRotation_ = degrees; }
    void setDualRecoilRotation(float degrees) { dualRecoilRotation_ = degrees; }
    void setPrimaryMoveRotation(float degrees) { primaryMoveRotation_ = degrees; }
    void setDualMoveRotation(float degrees) { dualMoveRotation_ = degrees; }
    void setFiringAngleOffset(float degrees) { firingAngleOffset_ = degrees; }
    void setWeaponAngleOffset(float degrees) { weaponAngleOffset_ = degrees; }
    void setDualWieldConfiguration(bool on) { dualWieldConfiguration_ = on; }
    void setHasWeapon(bool on) { hasWeapon_ = on; }
    void setBlood(bool on) { blood_ = on; }
    bool getBlood() const { return blood_; }
    float getPrimaryRecoilRotation() const { return primaryRecoilRotation_; }
    float getPrimaryMoveRotation() const { return primaryMoveRotation_; }
    float getFiringAngleOffset() const { return firingAngleOffset_; }

    // The aim of the primary and the dual weapon (recoil left out, swings in).
    float getFiringAngle() const;
    float getDualFiringAngle() const;
    // The aim as handed in, without offsets (the camera leads along it).
    float getAimAngle() const { return firingAngle_; }
    float getBodyRotation() const { return bodyRotation_; }
    bool isRight() const { return right_; }
    // Front arm at the plain aim, without recoil (the sight is computed so).
    void setNormalArmRotation();
    // Where a thrown off-hand weapon starts, in the world layer's space.
    cpVect getDualArmPoint() const;

    void setUUID(const std::string&) {}
    void showSight() {}
    void hideSight() {}

    void setAlwaysShown(bool on) { alwaysShown_ = on; }
    void setShowHealthBar(bool on) { showHealthBar_ = on; }
    void setVisibleTime(float t) { visibleTime_ = t; }
    float getVisibleTime() const { return visibleTime_; }

    eng::Node* getHolder(Holder holder) const;
    eng::Node* getLegHolderA() const { return legHolderA_.get(); }
    eng::Node* getLegHolderB() const { return legHolderB_.get(); }
    eng::Sprite* getHeadSprite() const { return head_.get(); }
    eng::Sprite* getTorsoSprite() const { return torso_.get(); }
    eng::Sprite* getFrontArmSprite() const { return frontArm_.get(); }
    eng::Sprite* getBackArmSprite() const { return backArm_.get(); }
    eng::Sprite* getLegSpriteA() const { return legA_.get(); }
    eng::Sprite* getLegSpriteB() const { return legB_.get(); }
    eng::LabelTTF* getNameLabel() const { return nameLabel_.get(); }
    eng::Sprite* getHealthBar() const { return healthBar_.get(); }
    float getWalkPhase() const { return walkPhase_; }

  private:
    eng::RefPtr<eng::Node> makeHolder(eng::Node* parent, int z, bool withZ);
    void replaceSprite(eng::RefPtr<eng::Sprite>& slot, eng::Texture2D* texture, eng::Node* holder,
                       const eng::Point& anchor, int z, bool withZ);
    float pivotScale() const;

    eng::RefPtr<eng::Node> bodyPivot_;
    eng::RefPtr<eng::Node> backArmHolder_;
    eng::RefPtr<eng::Node> torsoHolder_;
    eng::RefPtr<eng::Node> legHolderA_;
    eng::RefPtr<eng::Node> legHolderB_;
    eng::RefPtr<eng::Node> headHolder_;
    eng::RefPtr<eng::Node> shieldHolder_;
    eng::RefPtr<eng::Node> frontArmHolder_;
    eng::RefPtr<eng::Sprite> head_;
    eng::RefPtr<eng::Sprite> torso_;
    eng::RefPtr<eng::Sprite> backArm_;
    eng::RefPtr<eng::Sprite> frontArm_;
    eng::RefPtr<eng::Sprite> legA_;
    eng::RefPtr<eng::Sprite> legB_;
    eng::RefPtr<eng::LabelTTF> nameLabel_;
    eng::RefPtr<eng::Sprite> healthBar_;
    eng::RefPtr<Boostie> flameA_;
    eng::RefPtr<Boostie> flameB_;

    cpVect velocity_ = cpvzero;
    float bodyRotation_ = 0;
    float firingAngle_ = 0;
    cpVect joyOffset_ = cpvzero;
    float thrustFactor_ = 0;
    bool ducked_ = false;
    bool right_ = true;
    bool dualWieldConfiguration_ = false;
    bool hasWeapon_ = false;
    bool blood_ = true;
    bool wantsVisible_ = true;
    bool alwaysShown_ = false;
    bool showHealthBar_ = false;
    float primaryRecoilRotation_ = 0, dualRecoilRotation_ = 0;
    float primaryMoveRotation_ = 0, dualMoveRotation_ = 0;
    float firingAngleOffset_ = 0;
    float weaponAngleOffset_ = 0;
    float walkPhase_ = 0;
    float visibleTime_ = 0;
    float labelTimer_ = 0;
    int bodyType_ = 0;
    std::string playerName_;
};
