#pragma once
// The burrowing saw drone: inside solid tiles it ignores collisions and
// gravity, creeps along its heading and lays a trail; in the open it falls,
// thrusts, jumps every few seconds and saws the local player on contact. It
// digs in again when stuck against the map or when it hits the map rising.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "modes/Enemy.h"

class WormDrone : public Enemy {
  public:
    static constexpr int kHP = 75;
    static constexpr float kMass = 0.1f;
    static constexpr float kSightDistance = 700;
    static constexpr int kSawDamage = 3;
    static constexpr cpVect kOpenGravity = {0, -200};

    // Null when the set-up fails.
    static WormDrone* create();
    ~WormDrone() override;
    bool init() override;

    cpFloat getBodyAngularVelocityLimit() const override { return 10; }

    void resetBody() override;
    void updateStep(float dt) override;
    void updateRemoteStep(float dt) override;
    void addBodyShape() override;
    void removeBodyShape() override;
    void addDamage(int damage, const std::string& peerId, int ammoType) override;
    int getHP() override { return hp_; }
    void setHP(int hp) override { hp_ = hp; }
    // Distance alone: the worm notices targets through walls.
    bool canSeeTarget() override;
    float getBodyRotation() override;
    void setCollisionType(int type) override;
    void setPeerID(const std::string& id) override { peerId_ = id; }
    cpVect getSearchPoint() override;
    cpVect getBodyPosition() override;
    cpVect getBodyVelocity() override;
    std::string getPeerID() override { return peerId_; }

    void sawDamage();
    void jump();
    void addPathAt(cpVect position, float angle);
    void updateMoveTo(cpVect point);
    void updateThrust(float dt);
    void updateAim(cpVect toTarget);
    void updateSprite(float dt);
    void updateBody(cpVect position, float angle);

    cpBody* getBody() const { return body_; }
    cpShape* getShape() const { return shape_; }
    bool isUnderground() const { return underground_; }
    bool isDigging() const { return digging_; }
    bool isJumping() const { return jumping_; }
    float getJumpTimer() const { return jumpTimer_; }
    eng::Sprite* getSaw() const { return saw_.get(); }

  private:
    void initBody();
    void initShape();
    void digIn();
    void dirtStep(float dt);
    void trailStep();

    int hp_ = kHP;
    eng::RefPtr<eng::Sprite> saw_;
    eng::RefPtr<eng::Sprite> sprite_;
    eng::RefPtr<eng::Sprite> frontTail_;
    eng::RefPtr<eng::Sprite> rearTail_;
    eng::RefPtr<eng::Node> tail_;
    cpBody* body_ = nullptr;
    cpShape* shape_ = nullptr;
    bool inSpace_ = false;
    float mass_ = kMass;
    std::string peerId_;
    bool underground_ = false;
    float groundTimer_ = 0;
    cpVect contactPosition_ = cpvzero;
    float sawTimer_ = 0;
    eng::Point frontRest_ = eng::Point(-15, 0);
    eng::Point rearRest_ = eng::Point(-50, 0);
    float motorTimer_ = 0;
    float dirtTimer_ = 0;
    eng::RefPtr<eng::ParticleSystem> path_;
    cpVect lastMarkPosition_ = cpvzero;
    bool digging_ = false;
    bool jumping_ = false;
    float jumpTimer_ = 0;
};
