#include "shell/AMenu.h"

#include "engine/MenuItem.h"

AMenu* AMenu::create() {
    return eng::createObject<AMenu>();
}

bool AMenu::ccTouchBegan(eng::Touch* touch) {
    if (state_ != eng::MenuState::Waiting || !enabled_ || !isShownOnScreen()) return false;
    eng::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    // The item's handler may remove the row, and this menu with it.
    eng::RefPtr<AMenu> keep(this);
    if (selectedItem_ && selectedItem_ != item) selectedItem_->unselected();
    selectedItem_ = item;
    item->selected();
    item->activate();
    return false;
}
