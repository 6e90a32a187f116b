/*
 * Drives the frame loop and holds the running scene, the scheduler and the action manager. A call
 * to mainLoop drains queued work, measures time, updates, switches scenes, draws and clears the
 * autorelease pool. replaceScene merely queues a scene in nextScene_; setNextScene makes the
 * switch and takes over the queued reference.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/EngineThread.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"

namespace eng {
namespace {
Director* instance = nullptr;

// Ends a transition at once; its in scene, already entered, comes back with
// the reference the director held on the transition.
Scene* cutTransition(TransitionScene* transition) {
    Scene* in = transition->getInScene();
    // Taken before the transition is released, which may destroy it along with its hold on the
    // scene.
    RefCounting::retain(in);
    transition->onExitTransitionDidStart();
    transition->onExit();
    transition->cleanup();
    RefCounting::release(transition);
    return in;
}
}  // namespace

Director* Director::sharedDirector() {
    if (!instance) instance = new Director();
    return instance;
}

// Also false while purgeSharedDirector deletes the director, so destructors running then can tell
// that it is going away.
bool Director::hasSharedDirector() {
    return instance != nullptr && !instance->purging_;
}

void Director::purgeSharedDirector() {
    if (!instance) {
        AutoreleasePool::sharedPool()->clear();
        return;
    }
    // The scenes exit and the pool is emptied while the director still exists, as their cleanup
    // may call it.
    instance->end();
    AutoreleasePool::sharedPool()->clear();
    instance->purging_ = true;
    delete instance;
    instance = nullptr;
}

Director::Director() : clock_(std::make_shared<SteadyClock>()) {
    fixEngineThread();
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    // Actions advance before every other update.
    scheduler_->scheduleUpdate(actionManager_, INT32_MIN, false,
                               [am = actionManager_](float dt) { am->update(dt); });
}

Director::~Director() {
    RefCounting::release(actionManager_);
    RefCounting::release(scheduler_);
}

// Null selects a SteadyClock. The last time is forgotten because times of two clocks cannot be
// compared; the next delta is 0.
void Director::setClock(std::shared_ptr<Clock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SteadyClock>();
    lastTime_ = -1;
}

// For the first scene only: ignored once one is running. The switch happens at once instead of in
// the next frame.
void Director::runWithScene(Scene* scene) {
    if (!scene || runningScene_) return;
    replaceScene(scene);
    setNextScene();
}

// A second request before the switch wins, and the earlier scene is released. Retaining first
// keeps the new scene alive meanwhile.
void Director::replaceScene(Scene* scene) {
    if (!scene || scene == nextScene_) return;
    RefCounting::retain(scene);
    if (nextScene_) RefCounting::release(nextScene_);
    nextScene_ = scene;
}

// Needs a queued scene; the callers make sure of it. nextScene_ is cleared first so that onEnter
// or onExit can queue another one.
void Director::setNextScene() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    // Another scene change during a transition: the transition's in scene stands in as the running one.
    if (auto* t = dynamic_cast<TransitionScene*>(runningScene_); t && t->getInScene() != next) {
        runningScene_ = cutTransition(t);
    }
    // Read after a possible cut, so it is true only for a transition handing over to its own in
    // scene. That scene has already been entered, and entering it below is skipped.
    const bool runningIsTransition = runningScene_ && runningScene_->isTransition();
    const bool nextIsTransition = next->isTransition();
    // A transition leaves the outgoing scene alive; it exits when the transition does.
    if (runningScene_ && !nextIsTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    Scene* old = runningScene_;
    runningScene_ = next;  // keeps the reference taken in replaceScene
    if (!runningIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    // The old scene is released after the new one has entered, so it still exists during those
    // callbacks.
    if (old) RefCounting::release(old);
}

// Drops a queued scene without entering it, reduces a transition to its in scene, then takes the
// running scene through the usual exit order.
void Director::end() {
    if (nextScene_) {
        RefCounting::release(nextScene_);
        nextScene_ = nullptr;
    }
    if (auto* t = dynamic_cast<TransitionScene*>(runningScene_)) runningScene_ = cutTransition(t);
    if (runningScene_) {
        Scene* old = runningScene_;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        runningScene_ = nullptr;
        RefCounting::release(old);
    }
    animating_ = false;
}

void Director::pause() {
    // A second pause would otherwise save the slow interval as the one to restore.
    if (paused_) return;
    intervalBeforePause_ = animationInterval_;
    // Nothing moves while paused: redraw rarely.
    animationInterval_ = 1.0 / 4.0;
    paused_ = true;
}

void Director::resume() {
    if (!paused_) return;
    animationInterval_ = intervalBeforePause_;
    paused_ = false;
    // Keeps the time around the pause from arriving as one large step.
    nextDeltaTimeZero_ = true;
}

void Director::startAnimation() {
    animating_ = true;
    lastTime_ = -1;
    nextDeltaTimeZero_ = true;
}

// Gives 0 for the first frame after a reset, else the time since the last call. A clock going from
// 10.0 to 10.5 gives 0.5; going back to 9.0 gives 0, not a negative step.
float Director::computeDeltaTime() {
    const double now = clock_->now();
    float dt = 0;
    if (nextDeltaTimeZero_ || lastTime_ < 0) {
        nextDeltaTimeZero_ = false;
    } else {
        dt = static_cast<float>(std::max(0.0, now - lastTime_));
    }
    lastTime_ = now;
    return dt;
}

void Director::mainLoop() {
    drainEngineThreadQueue();
    deltaTime_ = computeDeltaTime();
    // A queued scene gets a full frame even when animation is stopped. Otherwise the idle loop
    // still drains work and empties the pool.
    if (!animating_ && !nextScene_) {
        AutoreleasePool::sharedPool()->clear();
        return;
    }
    if (!paused_) scheduler_->update(deltaTime_);
    // Switching after the update lets a scene that replaces itself finish that update before it
    // exits.
    if (nextScene_) setNextScene();
    drawScene();
    ++totalFrames_;
    AutoreleasePool::sharedPool()->clear();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(renderer_);
    renderer_->endFrame();
}

// Advances one frame by a chosen time. Any other clock is replaced by a ManualClock starting at
// the last time, and it stays in place afterwards. From 2.0 a step of 0.5 gives 2.5 and a delta of
// 0.5, or 0 if a zero delta is pending.
void Director::stepFrame(double dt) {
    auto* manual = dynamic_cast<ManualClock*>(clock_.get());
    if (!manual) {
        auto fresh = std::make_shared<ManualClock>();
        fresh->set(lastTime_ < 0 ? 0 : lastTime_);
        manual = fresh.get();
        clock_ = fresh;
    }
    if (lastTime_ < 0) lastTime_ = manual->now();
    manual->advance(dt);
    mainLoop();
}

}  // namespace eng
