#pragma once
// A menu for buttons inside scrolling lists: the item under a touch is shown
// selected and activated at once, when the touch goes down, and the touch is
// never claimed, so the scroll view beneath keeps receiving it.
#include "engine/Menu.h"

class AMenu : public eng::Menu {
  public:
    static AMenu* create();
    bool ccTouchBegan(eng::Touch* touch) override;
};
