#include "engine/MenuItemLabel.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!label || !initWithCallback(std::move(callback))) return false;
    setLabel(label);
    colorBackup_ = label->getColor();
    originalScale_ = getScale();
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    label_->setAnchorPoint({0, 0});
    label_->setPosition(0, 0);
    addChild(label_);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    originalScale_ = getScale();
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    MenuItem::unselected();
    setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled_ != enabled && label_) {
        if (!enabled) {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace eng
