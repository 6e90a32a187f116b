#pragma once
// Input for tests and scripted demos: touches in design coordinates, taps,
// drags, the back key and tilt, all fed through the input dispatcher exactly
// as the host's events are.
#include "engine/Geometry.h"

namespace eng {

class InputDispatcher;

class InputSimulator {
  public:
    // Events go to the given dispatcher (the shared one when null).
    explicit InputSimulator(InputDispatcher* dispatcher = nullptr) : dispatcher_(dispatcher) {}

    void touchDown(long id, const Point& at);
    void touchMove(long id, const Point& to);
    void touchUp(long id, const Point& at);
    void touchCancel(long id, const Point& at);
    // Down and up at one point.
    void tap(const Point& at, long id = 0);
    // Down at from, `steps` moves along the line, up at to.
    void drag(const Point& from, const Point& to, int steps = 4, long id = 0);
    void back();
    void tilt(double x, double y, double z = -1.0);

  private:
    InputDispatcher* input() const;

    InputDispatcher* dispatcher_;
};

}  // namespace eng
