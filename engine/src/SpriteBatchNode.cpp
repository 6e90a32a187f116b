// Sprite batch node: a texture holder for sprites drawn from one sheet.
#include "engine/SpriteBatchNode.h"

#include "engine/TextureCache.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity) {
    // A texture that could not be loaded arrives as null and is refused by initWithTexture, so the
    // caller gets null here as well.
    return createWithTexture(TextureCache::sharedTextureCache()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
    auto* node = new SpriteBatchNode();
    if (!node->initWithTexture(texture, capacity)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!texture) return false;
    texture_ = texture;
    // Only stored; no memory is set aside for it here.
    capacity_ = capacity;
    return true;
}

}  // namespace eng
