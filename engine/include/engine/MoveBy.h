#pragma once
// Moves the target by an offset over the duration.
#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace eng {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Point& delta);
    bool init(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Point delta_;
    Point start_;
};

}  // namespace eng
