#pragma once
// Scales the target to the given x and y scales over the duration.
#include "engine/ActionInterval.h"

namespace eng {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

}  // namespace eng
