#pragma once
// A menu item drawn by up to three nodes: normal, selected and disabled.
// Without a selected (or disabled) image the normal one is shown.
#include "engine/MenuItem.h"

namespace eng {

class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*method)(Ref*)) {
        return create(normal, selected, nullptr, bind(target, method));
    }
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

  protected:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace eng
