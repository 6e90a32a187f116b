// Description of one TMX tile layer.
#include "engine/TMXLayerInfo.h"

namespace eng {

// Owns one layer's property dictionary from init to destruction and reads its tile grid by column
// and row.
bool TMXLayerInfo::init() {
    properties_ = Dictionary::create();
    RefCounting::retain(properties_);
    return true;
}

TMXLayerInfo::~TMXLayerInfo() {
    if (properties_) RefCounting::release(properties_);
}

uint32_t TMXLayerInfo::tileAt(int x, int y) const {
    const int w = static_cast<int>(layerSize.width);
    const int h = static_cast<int>(layerSize.height);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    // Rows follow one another: in a layer 10 wide, x 3 and y 2 is entry 23.
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(w);
    return index < tiles->size() ? (*tiles)[index] : 0;
}

}  // namespace eng
