#pragma once
// A menu for buttons inside scrolling lists: a touch highlights the item under
// it but is never claimed, so the scroll view beneath keeps receiving it.
#include "engine/Menu.h"

class AMenu : public eng::Menu {
  public:
    static AMenu* create();
    bool ccTouchBegan(eng::Touch* touch) override;
};
