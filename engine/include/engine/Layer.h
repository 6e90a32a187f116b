#pragma once
// A full-screen node that can receive input: touches, the accelerometer and
// the device keys. A layer is registered with the input dispatcher only while
// it is running (from onEnter to onExit), so switching input on for a layer
// that is not in a running scene takes effect when it enters.
//
// Touch modes: AllAtOnce registers a standard delegate (ccTouches* get the
// set of touches of each event); OneByOne a targeted one (ccTouch* get one
// touch each, ccTouchBegan returning true claims it; with swallowing on, a
// claimed touch reaches no delegate after this one). Lower priority values
// are served first.
#include "engine/AccelerometerDelegate.h"
#include "engine/KeypadDelegate.h"
#include "engine/Node.h"
#include "engine/TouchDelegate.h"

namespace eng {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate, public AccelerometerDelegate, public KeypadDelegate {
  public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers with the touch dispatcher by the current mode, priority and
    // swallowing; override to register differently (menus, scroll views).
    virtual void registerWithTouchDispatcher();
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Only for OneByOne; default true.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

  private:
    void unregisterTouches();
    void reregisterTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool accelerometerEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace eng
