#pragma once
// Base of every action a node can run (move, fade, sequence, ...). The action
// manager steps running actions once per frame through step().
#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) {
        target_ = target;
        original_ = target;
    }
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return original_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    Node* original_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace eng
