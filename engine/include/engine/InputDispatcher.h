#pragma once
// Where input enters the engine: the host (activity natives, the desktop
// mapper) and tests report touches, accelerometer samples and device keys
// here, and the enabled layers receive them through the touch dispatcher and
// the delegate lists. Runs on the engine's thread.
//
// Touches are identified by the host's id: one Touch object per id lives from
// begin to end or cancel, so the id and the Touch pointer stay the same
// through every move. A begin for an id that is still down first cancels the
// old touch; moves and ends of unknown ids are dropped.
//
// While touches are suspended (a scene transition runs) the touches that are
// down are cancelled, and touches and the back key are ignored until the
// transition ends; touches begun meanwhile stay ignored until they end.
#include <map>
#include <set>
#include <vector>

#include "engine/Acceleration.h"
#include "engine/DelegateList.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/TouchDispatcher.h"

namespace eng {

class AccelerometerDelegate;
class KeypadDelegate;
class Touch;

class InputDispatcher {
  public:
    // View: window pixels with the origin top left, converted through the GL view.
    // Design: the engine's design coordinates (origin bottom left), used as given.
    enum class Coordinates { View, Design };

    static InputDispatcher* sharedInputDispatcher();
    static bool hasSharedInputDispatcher();
    // Forgets every delegate and touch (tests, process end).
    static void purgeSharedInputDispatcher();

    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
    void addAccelerometerDelegate(AccelerometerDelegate* delegate) { accelerometer_.add(delegate); }
    void removeAccelerometerDelegate(AccelerometerDelegate* delegate) { accelerometer_.remove(delegate); }
    void addKeypadDelegate(KeypadDelegate* delegate) { keypad_.add(delegate); }
    void removeKeypadDelegate(KeypadDelegate* delegate) { keypad_.remove(delegate); }

    // ids and points pair up by index; lists of different lengths are refused with a log line.
    void touchesBegin(const std::vector<long>& ids, const std::vector<Point>& points,
                      Coordinates in = Coordinates::View);
    void touchesMove(const std::vector<long>& ids, const std::vector<Point>& points,
                     Coordinates in = Coordinates::View);
    void touchesEnd(const std::vector<long>& ids, const std::vector<Point>& points,
                    Coordinates in = Coordinates::View);
    void touchesCancel(const std::vector<long>& ids, const std::vector<Point>& points,
                       Coordinates in = Coordinates::View);
    // Cancels every touch that is down (the app lost focus).
    void cancelAllTouches();

    // Values in g; delivered to every accelerometer delegate in registration order.
    void accelerate(double x, double y, double z, double timestamp = 0);
    // Delivered to every keypad delegate in registration order.
    void backKey();
    void menuKey();

    // Counted: touches flow again when every suspend has been matched by a resume.
    void suspendTouches();
    void resumeTouches();
    bool areTouchesSuspended() const { return suspended_ > 0; }

    Touch* getActiveTouch(long id) const;
    size_t activeTouchCount() const { return active_.size(); }

    // Window pixels (y down) to design coordinates through the GL view; without
    // one the window is taken to be the design size.
    Point convertViewToDesign(const Point& viewPoint) const;

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    InputDispatcher() = default;
    void handle(Phase phase, const std::vector<long>& ids, const std::vector<Point>& points, Coordinates in);

    TouchDispatcher touchDispatcher_;
    DelegateList<AccelerometerDelegate> accelerometer_;
    DelegateList<KeypadDelegate> keypad_;
    std::map<long, RefPtr<Touch>> active_;
    std::set<long> ignored_;
    int suspended_ = 0;
};

}  // namespace eng
