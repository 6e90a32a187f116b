#pragma once
// A sprite menu item made from image files (or sprite-frame names when no
// file of that name exists).
#include <string>

#include "engine/MenuItemSprite.h"

namespace eng {

class MenuItemImage : public MenuItemSprite {
  public:
    // nullptr when the normal image cannot be loaded.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*method)(Ref*)) {
        return create(normal, selected, bind(target, method));
    }
};

}  // namespace eng
