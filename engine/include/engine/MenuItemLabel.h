#pragma once
// A menu item showing a label (or any node); it grows a little while selected
// and greys out when disabled.
#include "engine/MenuItem.h"

namespace eng {

class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    template <class T>
    static MenuItemLabel* create(Node* label, T* target, void (T::*method)(Ref*)) {
        return create(label, bind(target, method));
    }
    bool initWithLabel(Node* label, Callback callback);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    Node* label_ = nullptr;
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
    float originalScale_ = 1.0f;
};

}  // namespace eng
