/*
 * Sets up a Chipmunk space, advances it in sub-steps and copies the pose of awake bodies onto the
 * nodes found in their shapes' user data. Several local functions are callbacks for the library's
 * iterators and get their list or context through the void pointer. The space's own user data
 * points back to the manager, which is how static functions reach it. Changes asked for while the
 * space is locked wait on the heap until runWork runs them. The tile grid stays empty until
 * staticShapesAdded is called with the map's shapes in place.
 */
#include "world/PhysicsManager.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "shell/Helpers.h"
#include "shell/PhysicsInternals.h"
#include "world/CollisionType.h"
#include "world/WorldGlobals.h"

namespace {

// Each chord spans 24 degrees; the ring takes 16 points because the first is repeated to close it.
constexpr int kCircleSegments = 15;

// The library locks the space while it iterates, so shapes are only gathered here and removed once
// the iteration is over.
void collectShape(cpShape* shape, void* data) {
    static_cast<std::vector<cpShape*>*>(data)->push_back(shape);
}
void collectBody(cpBody* body, void* data) {
    static_cast<std::vector<cpBody*>*>(data)->push_back(body);
}

// Only loose items and ragdoll parts may fall asleep; every other body
// (soldiers, drones, items in flight, shields) runs its step every frame.
struct SleepCheck {
    bool anyShape = false;
    bool allLoose = true;
};

void checkShapeForSleep(cpBody*, cpShape* shape, void* data) {
    auto* check = static_cast<SleepCheck*>(data);
    check->anyShape = true;
    if (cpShapeGetCollisionType(shape) != static_cast<cpCollisionType>(kCollisionLooseItem))
        check->allLoose = false;
}

// A body without shapes leaves allLoose true, so anyShape is what refuses it; among several
// shapes, one of another collision type is enough to refuse.
bool maySleep(cpBody* body) {
    SleepCheck check;
    cpBodyEachShape(body, checkShapeForSleep, &check);
    return check.anyShape && check.allLoose;
}

struct Placement {
    float x, y, rotation;
};

// A body's shapes all pass the body's own position to their nodes; a shape's offset within the
// body is not added.
void placeShapeNode(cpBody*, cpShape* shape, void* data) {
    auto* node = static_cast<eng::Node*>(cpShapeGetUserData(shape));
    if (!node) return;
    const auto* placement = static_cast<const Placement*>(data);
    node->setPosition(placement->x, placement->y);
    node->setRotation(placement->rotation);
}

void syncBody(cpBody* body) {
    const cpVect position = cpBodyGetPosition(body);
    // Chipmunk angles grow counter-clockwise and node rotation clockwise, hence the minus: pi/2
    // becomes -90.
    Placement placement{static_cast<float>(position.x), static_cast<float>(position.y),
                        -(static_cast<float>(cpBodyGetAngle(body)) * kDegreesPerRadian)};
    cpBodyEachShape(body, placeShapeNode, &placement);
}

// The bodies that move and are awake, in the space's order.
void collectAwakeBody(cpBody* body, void* data) {
    if (cpBodyGetType(body) != CP_BODY_TYPE_STATIC && !cpBodyIsSleeping(body))
        static_cast<std::vector<cpBody*>*>(data)->push_back(body);
}

struct DrawContext {
    eng::Renderer* renderer;
    cpVect offset;
};

eng::Point toScreen(cpBody* body, cpVect local, cpVect offset) {
    const cpVect world = cpBodyLocalToWorld(body, local);
    return {static_cast<float>(world.x + offset.x), static_cast<float>(world.y + offset.y)};
}

void drawShape(cpShape* shape, void* data) {
    const auto* context = static_cast<DrawContext*>(data);
    cpBody* body = cpShapeGetBody(shape);
    const eng::Color4B white{255, 255, 255, 255};
    using physics_internals::ShapeKind;
    switch (physics_internals::shapeKind(shape)) {
        case ShapeKind::Circle: {
            const cpVect centre = cpCircleShapeGetOffset(shape);
            const cpFloat radius = cpCircleShapeGetRadius(shape);
            // The ring from angle 0 back to it, then the radius line to the centre.
            std::vector<eng::Point> points;
            for (int i = 0; i <= kCircleSegments; ++i) {
                const cpFloat a = 2.0 * M_PI * i / kCircleSegments;
                points.push_back(
                    toScreen(body, cpvadd(centre, cpvmult(cpvforangle(a), radius)), context->offset));
            }
            points.push_back(toScreen(body, centre, context->offset));
            context->renderer->drawLines(points.data(), points.size(), white, false);
            break;
        }
        case ShapeKind::Segment: {
            const eng::Point ends[2] = {toScreen(body, cpSegmentShapeGetA(shape), context->offset),
                                        toScreen(body, cpSegmentShapeGetB(shape), context->offset)};
            context->renderer->drawLines(ends, 2, eng::Color4B{0, 255, 0, 255}, false);
            break;
        }
        case ShapeKind::Polygon: {
            const int count = cpPolyShapeGetCount(shape);
            // Keeps points.front() below from reading an empty vector.
            if (count < 1) return;
            std::vector<eng::Point> points;
            for (int i = 0; i < count; ++i)
                points.push_back(toScreen(body, cpPolyShapeGetVert(shape, i), context->offset));
            const eng::Point& first = points.front();
            // The first vertex alone decides: with it at x = 90 the polygon is skipped, wherever
            // the others lie. Circles and segments have no such test.
            if (first.x < 100 || first.x > 380 || first.y < 60 || first.y > 300) return;
            context->renderer->drawLines(points.data(), points.size(), white, true);
            break;
        }
        default:
            std::printf("Bad enumeration in drawObject().\n");
            break;
    }
}

// The physics library greets its first space with a banner on standard output.
// That first space is made with standard output caught, and the banner goes to
// the log at debug level, where third-party chatter belongs.
cpSpace* newSpaceQuietly() {
    static bool greeted = false;
    if (greeted) return cpSpaceNew();
    greeted = true;
    // Text the program has already buffered must reach the real output before the descriptor is
    // switched, or it would end up in the caught file.
    std::fflush(stdout);
    std::FILE* caught = std::tmpfile();
    const int saved = caught ? ::dup(STDOUT_FILENO) : -1;
    // Without a temporary file saved is -1, so fileno is not reached with null; each failure falls
    // back to a plain space.
    if (saved < 0 || ::dup2(::fileno(caught), STDOUT_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        if (caught) std::fclose(caught);
        return cpSpaceNew();
    }
    cpSpace* space = cpSpaceNew();
    // Pushes the buffered banner into the file while the descriptor still points there.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its file offset, so writing the banner left the position at
    // its end.
    std::rewind(caught);
    char line[512];
    while (std::fgets(line, sizeof line, caught)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (!text.empty()) eng::logMessage(eng::LogLevel::Debug, "chipmunk", "%s", text.c_str());
    }
    std::fclose(caught);
    return space;
}

}  // namespace

PhysicsManager::PhysicsManager(CollisionRules rules) {
    space_ = newSpaceQuietly();
    cpSpaceSetUserData(space_, this);
    // updateStep reads this setting back as its number of sub-steps, so a change here alters both
    // the solver's passes per step and the steps per update.
    cpSpaceSetIterations(space_, kIterations);
    // Both shape indexes stay the library's bounding-box trees: the moving
    // one costs nothing per empty cell, and the static one is rebalanced once
    // the map's tiles are in (staticShapesAdded).
    cpSpaceSetSleepTimeThreshold(space_, kSleepTime);
    // At zero the library would derive this threshold from gravity, which is zero here.
    cpSpaceSetIdleSpeedThreshold(space_, kIdleSpeed);
    staticBody_ = cpBodyNewStatic();
    cpSpaceAddBody(space_, staticBody_);
    cpSpaceSetGravity(space_, cpvzero);
    if (rules) rules(space_);
}

PhysicsManager::~PhysicsManager() {
    // The grid's entries point at shapes that the next call frees.
    tiles_.clear();
    releaseChildren(space_);
    cpSpaceFree(space_);
}

// The cast is unchecked: a space passed here must carry either a PhysicsManager or null as its
// user data.
PhysicsManager* PhysicsManager::of(const cpSpace* target) {
    return target ? static_cast<PhysicsManager*>(cpSpaceGetUserData(target)) : nullptr;
}

void PhysicsManager::afterStep(Work work) {
    afterStep(space_, std::move(work));
}

void PhysicsManager::afterStep(cpSpace* target, Work work) {
    if (!work) return;
    if (!target || !cpSpaceIsLocked(target)) {
        work();
        return;
    }
    // The library runs post-step callbacks when the step or query unlocks the
    // space, in the order they were added; the key only has to be unique.
    auto* pending = new Work(std::move(work));
    // The library ignores a callback whose key is already waiting, which would lose the work; the
    // address of the heap copy differs for each pending one.
    cpSpaceAddPostStepCallback(target, &PhysicsManager::runWork, pending, pending);
}

// Owns the heap copy, so it is freed after the call. Work that calls afterStep again from here
// runs at once, the space being unlocked by then.
void PhysicsManager::runWork(cpSpace*, void*, void* data) {
    std::unique_ptr<Work> work(static_cast<Work*>(data));
    (*work)();
}

eng::Node* PhysicsManager::nodeOfShape(const cpShape* shape) {
    return shape ? static_cast<eng::Node*>(cpShapeGetUserData(shape)) : nullptr;
}

void PhysicsManager::releaseChildren(cpSpace* target) {
    std::vector<cpShape*> shapes;
    cpSpaceEachShape(target, collectShape, &shapes);
    // Shapes go before bodies, because removing a shape from the space still touches the body it
    // hangs on.
    for (cpShape* shape : shapes) {
        cpSpaceRemoveShape(target, shape);
        if (!nodeOfShape(shape)) cpShapeFree(shape);
    }
    std::vector<cpBody*> bodies;
    cpSpaceEachBody(target, collectBody, &bodies);
    for (cpBody* body : bodies) {
        cpSpaceRemoveBody(target, body);
        if (!cpBodyGetUserData(body)) cpBodyFree(body);
    }
}

void PhysicsManager::updateStep(float dt) {
    if (!std::isfinite(dt) || dt <= 0) return;
    const int n = cpSpaceGetIterations(space_);
    // With n = 2, a dt of 0.02 gives two steps of 0.01 seconds.
    const double subStep = static_cast<double>(dt) / n;
    for (int i = 0; i < n; ++i) cpSpaceStep(space_, subStep);
    syncSprites(space_);
    if (worldLayer) {
        // The cast cuts toward zero: 12.7 gives 12 and -12.7 gives -12. Without a world layer the
        // last offsets stay.
        layerOffsetX = static_cast<int>(worldLayer->getPositionX());
        layerOffsetY = static_cast<int>(worldLayer->getPositionY());
    }
}

void PhysicsManager::syncSprites(cpSpace* target) {
    if (!target) return;
    // Awake moving bodies only: static tiles never move and sleeping bodies
    // stay where their nodes already are.
    std::vector<cpBody*> bodies;
    cpSpaceEachBody(target, collectAwakeBody, &bodies);
    for (cpBody* body : bodies) {
        syncBody(body);
        // Runs after the sub-steps of each update, so such a body's idle time starts again from
        // there instead of adding up to kSleepTime.
        if (!maySleep(body)) physics_internals::resetIdleTime(body);
    }
}

// The grid is rebuilt from scratch, so tiles added later need another call. A space without a
// manager only has its index rebalanced.
void PhysicsManager::staticShapesAdded(cpSpace* target) {
    if (target) physics_internals::optimizeStaticIndex(target);
    if (PhysicsManager* owner = of(target))
        owner->tiles_.build(target, static_cast<cpBitmask>(kCollisionTile));
}

void PhysicsManager::drawShapes() const {
    eng::Renderer* renderer = eng::Director::sharedDirector()->getRenderer();
    if (!renderer) return;
    DrawContext context{renderer, cpv(layerOffsetX, layerOffsetY)};
    cpSpaceEachShape(space_, drawShape, &context);
}
