#pragma once
// Sprites of named frames for the match's effects and soldier parts. A frame
// that is not loaded (a headless run without the sheets) gives an empty
// sprite, so the world still builds and steps.
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

inline eng::Sprite* frameSpriteOrBlank(const std::string& name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

// The texture rectangle of a named frame; the zero rectangle when it is not loaded.
inline eng::Rect frameRectOrZero(const std::string& name) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (!frames->hasSpriteFrame(name)) return eng::Rect();
    return frames->spriteFrameByName(name)->getRect();
}
