/*
 * Runs a scene change as a scene of its own that holds the outgoing and incoming scenes. onEnter
 * suspends touches and starts the incoming scene, update turns elapsed time into progress for
 * applyProgress, and finish asks the director to put the incoming scene in place. onExit then
 * resumes touches and completes the exit and enter callbacks.
 */
#include "engine/TransitionScene.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Log.h"

namespace eng {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createObject<TransitionScene>(duration, scene);
}

bool TransitionScene::init(float duration, Scene* scene) {
    if (!scene) return false;
    Scene* running = Director::sharedDirector()->getRunningScene();
    // During a running transition its incoming scene counts as the current one, so a second
    // transition starts from there and does not nest the first.
    if (auto* t = dynamic_cast<TransitionScene*>(running)) running = t->getInScene();
    if (scene == running) {
        logMessage(LogLevel::Warn, "director", "transition to the scene that is already running refused");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    inScene_ = scene;
    RefCounting::retain(inScene_);
    outScene_ = running;
    // There may be no outgoing scene, so later uses of outScene_ check for null, while inScene_ is
    // set whenever init succeeds.
    if (outScene_) RefCounting::retain(outScene_);
    return true;
}

TransitionScene::~TransitionScene() {
    if (inScene_) RefCounting::release(inScene_);
    if (outScene_) RefCounting::release(outScene_);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    InputDispatcher::sharedInputDispatcher()->suspendTouches();
    suspendedInput_ = true;
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    elapsed_ = 0;
    applyProgress(0);
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (suspendedInput_ && InputDispatcher::hasSharedInputDispatcher()) {
        InputDispatcher::sharedInputDispatcher()->resumeTouches();
    }
    suspendedInput_ = false;
    if (outScene_) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

// Only the outgoing scene is cleaned up, since the incoming one lives on.
void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outScene_) outScene_->cleanup();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // A zero duration skips the division and completes on the first update; otherwise an overshoot
    // is capped, so 0.6 s of 0.5 s gives 1.
    const float p = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    applyProgress(p);
    if (p >= 1.0f) finish();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unscheduleUpdate();
    // Undoes whatever position, scale, rotation or visibility applyProgress left behind, so both
    // scenes can be shown normally again.
    for (Scene* s : {inScene_, outScene_}) {
        if (!s) continue;
        s->setPosition(0, 0);
        s->setScale(1.0f);
        s->setRotation(0);
        s->setVisible(true);
    }
    // A scene change asked for meanwhile wins; the director then ends this transition at once.
    auto* director = Director::sharedDirector();
    if (!director->getNextScene()) director->replaceScene(inScene_);
}

void TransitionScene::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t) {
    Scene* back = isInSceneOnTop() ? outScene_ : inScene_;
    Scene* front = isInSceneOnTop() ? inScene_ : outScene_;
    if (back) back->visit(renderer, nodeToWorld, 255);
    if (front) front->visit(renderer, nodeToWorld, 255);
}

}  // namespace eng
