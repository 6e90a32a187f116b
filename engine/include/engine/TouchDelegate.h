#pragma once
// What the touch dispatcher calls. Targeted delegates get one touch at a time
// and claim it by returning true from ccTouchBegan; standard delegates get the
// set of touches of each event (in the order the host reported them).
#include <vector>

namespace eng {

class Touch;

class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;

    virtual bool ccTouchBegan(Touch*) { return false; }
    virtual void ccTouchMoved(Touch*) {}
    virtual void ccTouchEnded(Touch*) {}
    virtual void ccTouchCancelled(Touch*) {}

    virtual void ccTouchesBegan(const std::vector<Touch*>&) {}
    virtual void ccTouchesMoved(const std::vector<Touch*>&) {}
    virtual void ccTouchesEnded(const std::vector<Touch*>&) {}
    virtual void ccTouchesCancelled(const std::vector<Touch*>&) {}
};

}  // namespace eng
