#pragma once
// The waiting spinner of the menus and dialogs: every 0.125 s it turns by 45
// degrees at once, for ever, until it is stopped.
namespace eng {
class Node;
}

namespace spinner {

inline constexpr float kStepSeconds = 0.125f;
inline constexpr float kStepDegrees = 45.0f;

// Starts the turning (again from the current angle); nothing for a null node.
void start(eng::Node* node);
void stop(eng::Node* node);

}  // namespace spinner
