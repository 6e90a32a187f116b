#pragma once
// Calls a function once, when the action is reached.
#include <functional>

#include "engine/ActionInstant.h"

namespace eng {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void update(float t) override;

  private:
    std::function<void()> fn_;
};

}  // namespace eng
