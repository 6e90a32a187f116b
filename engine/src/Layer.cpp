#include "engine/Layer.h"

#include "engine/Director.h"

namespace eng {

Layer* Layer::create() { return createObject<Layer>(); }

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

}  // namespace eng
