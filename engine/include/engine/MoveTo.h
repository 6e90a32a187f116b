#pragma once
// Moves the target in a straight line to a position over the duration.
#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace eng {

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Point end_;
    Point start_;
};

}  // namespace eng
