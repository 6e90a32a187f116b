#pragma once
// Keeps the running actions of every node and steps them each frame. Actions
// and their targets are retained while they run.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager : public Ref {
  public:
    ~ActionManager() override;
    bool init() { return true; }

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

  private:
    struct Running {
        Node* target;
        Action* action;
        bool paused;
        bool removed;
    };
    void purge();

    std::vector<Running> running_;
    bool updating_ = false;
};

}  // namespace eng
