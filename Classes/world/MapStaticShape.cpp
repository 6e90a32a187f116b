#include "world/MapStaticShape.h"

MapStaticShape* MapStaticShape::create() {
    return eng::createObject<MapStaticShape>();
}
