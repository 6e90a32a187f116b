#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace eng {
namespace {
Node* loadImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        return Sprite::createWithSpriteFrameName(name);
    }
    return Sprite::create(name);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    Node* normalImage = loadImage(normal);
    if (!normalImage) return nullptr;
    auto* item = new MenuItemImage();
    if (!item->initWithNodes(normalImage, loadImage(selected), loadImage(disabled), std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace eng
