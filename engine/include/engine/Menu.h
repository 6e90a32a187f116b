#pragma once
// A layer of MenuItems that claims touches on its items: touch down selects
// the item under the finger, moving tracks it, lifting activates it. By
// default the menu sits at the centre of the window, so an item at (0, 0)
// is centred on screen.
#include <initializer_list>

#include "engine/Layer.h"

namespace eng {

class MenuItem;

enum class MenuState { Waiting, TrackingTouch };

class Menu : public Layer {
  public:
    static constexpr int kDefaultTouchPriority = -128;

    static Menu* create();
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(Array* items);
    bool init() override;
    bool initWithArray(Array* items);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.0f); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.0f); }
    void alignItemsHorizontallyWithPadding(float padding);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuState getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }
    // The enabled, visible item under the touch, or nullptr.
    MenuItem* itemForTouch(Touch* touch) const;
    // True when this menu and every ancestor are visible.
    bool isShownOnScreen() const;

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

  protected:
    MenuState state_ = MenuState::Waiting;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

}  // namespace eng
