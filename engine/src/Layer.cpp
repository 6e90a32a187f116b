#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/InputDispatcher.h"

namespace eng {

Layer* Layer::create() {
    return createObject<Layer>();
}

Layer::~Layer() {
    // Normally done by onExit; a layer destroyed while still registered must not stay behind.
    if (InputDispatcher::hasSharedInputDispatcher()) {
        auto* input = InputDispatcher::sharedInputDispatcher();
        input->getTouchDispatcher()->removeDelegate(this);
        input->removeAccelerometerDelegate(this);
        input->removeKeypadDelegate(this);
    }
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    auto* touches = InputDispatcher::sharedInputDispatcher()->getTouchDispatcher();
    if (touchMode_ == TouchMode::AllAtOnce) {
        touches->addStandardDelegate(this, touchPriority_);
    } else {
        touches->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterTouches() {
    if (InputDispatcher::hasSharedInputDispatcher()) {
        InputDispatcher::sharedInputDispatcher()->getTouchDispatcher()->removeDelegate(this);
    }
}

void Layer::reregisterTouches() {
    if (!touchEnabled_ || !running_) return;
    unregisterTouches();
    registerWithTouchDispatcher();
}

void Layer::onEnter() {
    // Before the children: with equal priorities the newest goes first, so children are served before us.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (accelerometerEnabled_) InputDispatcher::sharedInputDispatcher()->addAccelerometerDelegate(this);
    if (keypadEnabled_) InputDispatcher::sharedInputDispatcher()->addKeypadDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    if (InputDispatcher::hasSharedInputDispatcher()) {
        InputDispatcher::sharedInputDispatcher()->removeAccelerometerDelegate(this);
        InputDispatcher::sharedInputDispatcher()->removeKeypadDelegate(this);
    }
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouches();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregisterTouches();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    // Keeps the touches already claimed.
    if (touchEnabled_ && running_) {
        InputDispatcher::sharedInputDispatcher()->getTouchDispatcher()->setPriority(priority, this);
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregisterTouches();
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (accelerometerEnabled_ == enabled) return;
    accelerometerEnabled_ = enabled;
    if (!running_) return;
    auto* input = InputDispatcher::sharedInputDispatcher();
    if (enabled) {
        input->addAccelerometerDelegate(this);
    } else {
        input->removeAccelerometerDelegate(this);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    auto* input = InputDispatcher::sharedInputDispatcher();
    if (enabled) {
        input->addKeypadDelegate(this);
    } else {
        input->removeKeypadDelegate(this);
    }
}

}  // namespace eng
