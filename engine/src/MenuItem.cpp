#include "engine/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or its whole menu): keep it alive.
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const {
    return {position_.x - contentSize_.width * anchor_.x, position_.y - contentSize_.height * anchor_.y,
            contentSize_.width, contentSize_.height};
}

}  // namespace eng
