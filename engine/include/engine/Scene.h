#pragma once
// Root of a screen. Transition scenes override isTransition() so that the
// director leaves the outgoing scene running until the transition ends.
#include "engine/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    virtual bool isTransition() const { return false; }
};

}  // namespace eng
