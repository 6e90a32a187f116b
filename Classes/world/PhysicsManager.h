#pragma once
// Owns the match's physics space (the globals `space` and `staticBody`),
// registers the game's collision handlers and steps the space inside the
// world step.
//
// Ownership: a shape or body whose user data is a scene node (an eng::Node*,
// stored as void*) belongs to that node, which removes it from the space
// (when cpShapeGetSpace/cpBodyGetSpace says it is still in one) and frees
// it. Everything else (the map tiles, anything without an owner) belongs to
// the space and is freed here. At destruction node-owned shapes and bodies
// still in the space are only removed from it, so their owners can free
// them later without a double free.
#include <chipmunk/chipmunk.h>

#include "engine/Ref.h"

namespace eng {
class Node;
}

class PhysicsManager : public eng::Ref {
  public:
    static constexpr int kIterations = 2;
    // Loose items and ragdoll parts slower than kIdleSpeed points a second
    // for kSleepTime seconds sleep until something touches or pushes them.
    static constexpr cpFloat kSleepTime = 0.5;
    static constexpr cpFloat kIdleSpeed = 4.0;

    // Installs the collision rules between the match's actors; the match
    // passes its own, so this layer knows no actor type.
    using CollisionRules = void (*)(cpSpace*);

    // Creates the space, sets `space` and `staticBody` and installs the rules.
    explicit PhysicsManager(CollisionRules rules = nullptr);
    // Frees the space; `space` and `staticBody` become null.
    ~PhysicsManager() override;

    // Two sub-steps of dt / 2, then the sprite sync and the layer offsets.
    void updateStep(float dt);
    // Draws every shape through the director's renderer (debug mode).
    void drawShapes() const;

    // Every node that carries a shape of an awake moving body takes the
    // body's position and its angle (as clockwise degrees). Bodies that may
    // not sleep have their idle time reset here.
    static void syncSprites(cpSpace* target);
    // Rebalances the static shape index once the map's shapes are added.
    static void staticShapesAdded(cpSpace* target);
    // The node a shape belongs to, or null.
    static eng::Node* nodeOfShape(const cpShape* shape);

  private:
    static void releaseChildren(cpSpace* target);
};
