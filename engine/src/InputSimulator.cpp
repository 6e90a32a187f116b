/*
 * Feeds synthetic touches, back presses and tilts into an InputDispatcher, giving positions in
 * design coordinates so that no view conversion is applied.
 */
#include "engine/InputSimulator.h"

#include "engine/InputDispatcher.h"

namespace eng {
namespace {
constexpr auto kDesign = InputDispatcher::Coordinates::Design;
}

// A non-null dispatcher_ wins; otherwise the shared one is used, and created if need be.
InputDispatcher* InputSimulator::input() const {
    return dispatcher_ ? dispatcher_ : InputDispatcher::sharedInputDispatcher();
}

void InputSimulator::touchDown(long id, const Point& at) {
    input()->touchesBegin({id}, {at}, kDesign);
}
void InputSimulator::touchMove(long id, const Point& to) {
    input()->touchesMove({id}, {to}, kDesign);
}
void InputSimulator::touchUp(long id, const Point& at) {
    input()->touchesEnd({id}, {at}, kDesign);
}
void InputSimulator::touchCancel(long id, const Point& at) {
    input()->touchesCancel({id}, {at}, kDesign);
}

void InputSimulator::tap(const Point& at, long id) {
    touchDown(id, at);
    touchUp(id, at);
}

// From x 0 to x 100 in 4 steps, the moves land on 25, 50, 75 and 100. With zero steps no move is
// sent, but the release still happens at the end point.
void InputSimulator::drag(const Point& from, const Point& to, int steps, long id) {
    touchDown(id, from);
    for (int i = 1; i <= steps; ++i) touchMove(id, from + (to - from) * (static_cast<float>(i) / steps));
    touchUp(id, to);
}

void InputSimulator::back() {
    input()->backKey();
}
void InputSimulator::tilt(double x, double y, double z) {
    input()->accelerate(x, y, z);
}

}  // namespace eng
