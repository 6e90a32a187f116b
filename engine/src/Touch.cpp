/*
 * Builds a touch whose start, previous and current positions all begin at one point.
 */
#include "engine/Touch.h"

namespace eng {

Touch* Touch::create(long id, const Point& location) {
    return createObject<Touch>(id, location);
}

bool Touch::init(long id, const Point& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
    return true;
}

}  // namespace eng
