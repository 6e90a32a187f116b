#include "Item.h"

Item* Item::create() {
    return eng::createObject<Item>();
}

bool Item::init() {
    if (!eng::Node::init()) return false;
    playerID_.clear();
    hostID_ = "0";
    uuid_.clear();
    return true;
}

void Item::updateItemStep(float) {}
