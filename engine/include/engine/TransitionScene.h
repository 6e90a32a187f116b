#pragma once
// A scene that hands over from the running scene (out) to a new one (in)
// over a duration. The director runs it like any scene: on entering, the in
// scene enters while the out scene keeps running (its timers and actions go
// on); touches and the back key are ignored. At the end the transition asks
// the director for the in scene; on that switch the out scene exits and is
// cleaned up, and the in scene, already entered, is not entered again.
//
// Both scenes are drawn during the transition. This base class shows the out
// scene for the whole duration and then cuts; subclasses animate by progress.
#include "engine/Scene.h"

namespace eng {

class TransitionScene : public Scene {
  public:
    // Null when scene is null or already the running scene. The out scene is
    // the running one (or, during another transition, that one's in scene).
    static TransitionScene* create(float duration, Scene* scene);
    bool init(float duration, Scene* scene);
    ~TransitionScene() override;

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  protected:
    // Places the scenes for progress p in [0, 1]; called every frame and with 1 at the end.
    virtual void applyProgress(float) {}
    virtual bool isInSceneOnTop() const { return true; }
    // Puts both scenes back in their plain state and hands over to the in scene.
    void finish();

  private:
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool suspendedInput_ = false;
};

}  // namespace eng
