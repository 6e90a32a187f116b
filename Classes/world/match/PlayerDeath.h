#pragma once
// The death ragdoll: the six part sprites of a soldier's view copied into
// loose sprites in the world, each on a small circular body that inherits the
// soldier's velocity plus a random kick and spin. The parts tumble under the
// map's gravity for 3 s, fade in the last second and are removed. Purely
// visual: the parts touch the map and nothing else. The effects manager keeps
// a pool of four.
//
// The parts' bodies carry the ragdoll as user data (their gravity and damping
// come from it); their shapes carry the part sprites, which the sprite sync moves.
#include <chipmunk/chipmunk.h>

#include <array>

#include "engine/Array.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/BodyVelocityOwner.h"

class SoldierView;

class PlayerDeath : public eng::Node, public BodyVelocityOwner {
  public:
    enum Part { kHead, kTorso, kSecondArm, kFirstArm, kSecondLeg, kFirstLeg, kPartCount };

    static PlayerDeath* create();
    ~PlayerDeath() override;
    bool init() override;

    // Starts from the view (each part where the view draws it; the position
    // is not used). Ignored while the ragdoll is still in the world.
    void reset(SoldierView* view, cpVect position, cpVect velocity);
    void updateStep(float dt);

    eng::Array* getBodyShapes() const { return bodyShapes_.get(); }
    bool isInWorld() const { return inWorld_; }
    bool isInSpace() const { return inSpace_; }
    bool getBlood() const { return blood_; }
    void setBlood(bool blood) { blood_ = blood; }
    float getAge() const { return age_; }
    eng::Sprite* getPart(Part part) const { return parts_[part].get(); }

    cpVect getBodyGravity() const override { return gravity_; }
    cpFloat getBodyDamping() const override { return damping_; }
    cpFloat getBodyAngularVelocityLimit() const override { return 10; }

  private:
    void addToWorld();
    void removeFromWorld();
    void addToSpace(cpVect velocity);
    void removeFromSpace();
    void addBodyShape(eng::Sprite* part, cpVect velocity);
    eng::Sprite* matchTextureNode(eng::Sprite* viewPart, bool right);
    void freeBodyShapes();

    std::array<eng::RefPtr<eng::Sprite>, kPartCount> parts_{};
    bool inWorld_ = false;
    bool inSpace_ = false;
    bool blood_ = true;
    float age_ = 5;
    float damping_ = 1.0f;
    cpVect gravity_ = cpvzero;
    eng::RefPtr<eng::Array> bodyShapes_;
};
