#pragma once
// Owns the match's physics space and its static body, registers the game's
// collision handlers and steps the space inside the world step. The match
// (Match) points the globals `space` and `staticBody` here.
//
// Nothing may add or remove bodies or shapes while the space is locked (in a
// step or a query, where the collision handlers and query callbacks run):
// such changes go through afterStep, which runs them as soon as the space
// unlocks, in the order they were asked for.
//
// Ownership: a shape or body whose user data is a scene node (an eng::Node*,
// stored as void*) belongs to that node, which removes it from the space
// (when cpShapeGetSpace/cpBodyGetSpace says it is still in one) and frees
// it. Everything else (the map tiles, anything without an owner) belongs to
// the space and is freed here. At destruction node-owned shapes and bodies
// still in the space are only removed from it, so their owners can free
// them later without a double free.
#include <chipmunk/chipmunk.h>

#include <functional>
#include <utility>

#include "world/MovingShapeList.h"
#include "world/TileGrid.h"

namespace eng {
class Node;
}

class PhysicsManager {
  public:
    using Work = std::function<void()>;

    static constexpr int kIterations = 2;
    // Loose items and ragdoll parts slower than kIdleSpeed points a second
    // for kSleepTime seconds sleep until something touches or pushes them.
    static constexpr cpFloat kSleepTime = 0.5;
    static constexpr cpFloat kIdleSpeed = 4.0;

    // Installs the collision rules between the match's actors; the match
    // passes its own, so this layer knows no actor type.
    using CollisionRules = void (*)(cpSpace*);

    // Creates the space and its static body and installs the rules.
    explicit PhysicsManager(CollisionRules rules = nullptr);
    // Frees the space.
    ~PhysicsManager();
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;

    cpSpace* getSpace() const { return space_; }
    // Carries every map tile shape; infinite mass, never moves.
    cpBody* getStaticBody() const { return staticBody_; }
    // The manager that owns a space, or null.
    static PhysicsManager* of(const cpSpace* target);

    // Runs work once the space is unlocked: after the running step or query,
    // or at once when none runs.
    void afterStep(Work work);
    // The same for code that only has the space (collision handlers, query
    // callbacks); a space without a manager runs the work once it is unlocked
    // as well.
    static void afterStep(cpSpace* target, Work work);

    // Two sub-steps of dt / 2, then the sprite sync and the layer offsets.
    void updateStep(float dt);
    // Draws every shape through the director's renderer (debug mode).
    void drawShapes() const;

    // Every node that carries a shape of an awake moving body takes the
    // body's position and its angle (as clockwise degrees). Bodies that may
    // not sleep have their idle time reset here.
    static void syncSprites(cpSpace* target);
    // Rebalances the static shape index once the map's shapes are added and
    // files the tiles in the manager's tile grid.
    static void staticShapesAdded(cpSpace* target);
    // The map's tiles by cell, for the segment queries (world/SegmentQuery.h).
    const TileGrid& getTileGrid() const { return tiles_; }
    // The space's moving shapes, for the same queries.
    MovingShapeList& getMovingShapes() { return movingShapes_; }
    // Told of every segment query asked through segmentQueryFirst, before it
    // is answered (a benchmark's plain program asks the same ones).
    using QueryWatch = std::function<void(cpVect a, cpVect b, cpFloat radius, cpShapeFilter filter)>;
    void setSegmentQueryWatch(QueryWatch watch) { queryWatch_ = std::move(watch); }
    const QueryWatch& getSegmentQueryWatch() const { return queryWatch_; }
    // The node a shape belongs to, or null.
    static eng::Node* nodeOfShape(const cpShape* shape);

  private:
    static void releaseChildren(cpSpace* target);
    static void runWork(cpSpace* target, void* key, void* data);

    cpSpace* space_ = nullptr;
    cpBody* staticBody_ = nullptr;
    TileGrid tiles_;
    MovingShapeList movingShapes_;
    QueryWatch queryWatch_;
};
