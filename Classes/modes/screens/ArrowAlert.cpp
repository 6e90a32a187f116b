/*
 * Builds a radar arrow as a node with one sprite child and starts it at its popped-up size; a
 * missing picture is logged and replaced by an empty sprite, so creation still succeeds.
 */
#include "modes/screens/ArrowAlert.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr const char* kFrame = "arrowAlert.png";

}  // namespace

ArrowAlert* ArrowAlert::create() {
    return eng::createObject<ArrowAlert>();
}

bool ArrowAlert::init() {
    if (!eng::Node::init()) return false;
    eng::Sprite* sprite = nullptr;
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(kFrame))
        sprite = eng::Sprite::createWithSpriteFrameName(kFrame);
    if (!sprite) {
        // Without its picture the arrow still keeps its state; it just draws nothing.
        eng::logMessage(eng::LogLevel::Warn, "radar", "sprite frame %s is missing", kFrame);
        sprite = eng::Sprite::create();
    }
    if (!sprite) return false;
    // Held here as well as by the parent node, so getSprite stays valid even if the child is
    // removed.
    sprite_ = sprite;
    addChild(sprite);
    arrowViewScale_ = kPopScale;
    return true;
}
