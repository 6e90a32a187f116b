#pragma once
// One finger on the screen. The same object lives from began to ended or
// cancelled, so its id and address are stable for the whole touch. Locations
// are in design coordinates (origin bottom left).
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Touch : public Ref {
  public:
    static Touch* create(long id, const Point& location);
    bool init(long id, const Point& location);

    long getID() const { return id_; }
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previous_; }
    const Point& getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }

    // Called by the input dispatcher on a move: the old location becomes the previous one.
    void moveTo(const Point& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    long id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace eng
