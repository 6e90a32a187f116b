#pragma once
// Runs the scenes: one frame per mainLoop() call. A frame drains work handed
// over from other threads, ticks the scheduler (not while paused), switches to
// the next scene, draws through the renderer when one is attached, and drains
// the autorelease pool. Its creation fixes the engine's thread.
#include <memory>

#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;

class Director {
  public:
    static Director* sharedDirector();
    static bool hasSharedDirector();
    // Ends the running scene and forgets all state (tests, process end).
    static void purgeSharedDirector();

    void runWithScene(Scene* scene);
    // Switches at the start of the next frame. A transition scene keeps the
    // outgoing scene running until it hands over to its incoming scene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    // Ends the running scene (exit and clean-up hooks) and stops drawing.
    void end();

    void mainLoop();
    // Test helper: advance the manual clock by dt and run one frame.
    void stepFrame(double dt);

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }
    // The scheduler is fed this clock; default is the steady clock.
    void setClock(std::shared_ptr<Clock> clock);
    Clock* getClock() const { return clock_.get(); }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

    // Design size (the GL view sets it from the design resolution).
    const Size& getWinSize() const { return winSize_; }
    void setWinSize(const Size& size) { winSize_ = size; }
    Point getVisibleOrigin() const { return visibleOrigin_; }
    Size getVisibleSize() const { return visibleSize_.width > 0 ? visibleSize_ : winSize_; }
    void setVisibleRect(const Point& origin, const Size& size) {
        visibleOrigin_ = origin;
        visibleSize_ = size;
    }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void drawScene();

  private:
    Director();
    ~Director();
    void setNextScene();
    float computeDeltaTime();

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::shared_ptr<Clock> clock_;
    double lastTime_ = -1;
    double animationInterval_ = 1.0 / 60.0;
    double intervalBeforePause_ = 1.0 / 60.0;
    float deltaTime_ = 0;
    unsigned long totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool nextDeltaTimeZero_ = false;
    bool purging_ = false;
    Size winSize_{480, 320};
    Point visibleOrigin_;
    Size visibleSize_;
    float contentScaleFactor_ = 1.0f;
};

}  // namespace eng
