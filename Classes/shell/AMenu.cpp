#include "shell/AMenu.h"

#include "engine/MenuItem.h"

AMenu* AMenu::create() {
    return eng::createObject<AMenu>();
}

bool AMenu::ccTouchBegan(eng::Touch* touch) {
    if (state_ != eng::MenuState::Waiting || !enabled_ || !isShownOnScreen()) return false;
    selectedItem_ = itemForTouch(touch);
    if (selectedItem_) selectedItem_->selected();
    return false;
}
