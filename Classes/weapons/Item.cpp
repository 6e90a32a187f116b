#include "weapons/Item.h"

Item* Item::create() {
    return eng::createObject<Item>();
}

bool Item::init() {
    if (!eng::Node::init()) return false;
    contact_ = false;
    playerID_.clear();
    hostID_ = "0";
    uuid_.clear();
    return true;
}

void Item::updateItemStep(float) {}

bool Item::setContact(bool contact, const std::string&, int) {
    contact_ = contact;
    return contact_;
}
