/*
 * Looks up dialog pictures in the shared sprite-frame cache first and falls back to loading them
 * by file name. The backdrop routine builds on those look-ups, and a missing picture costs only a
 * warning, so the other one still appears.
 */
#include "shell/DialogFrame.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace dialogframe {

eng::Sprite* spriteNamed(const std::string& name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create(name);
}

eng::Scale9Sprite* nineSliceNamed(const std::string& name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        return eng::Scale9Sprite::createWithSpriteFrameName(name);
    return eng::Scale9Sprite::create(name);
}

// The backdrop is added before the panel, so at equal z-order the panel draws above it. Both are
// centred on the same point.
void addBackdrop(eng::Node* parent, const eng::Point& center, const eng::Size& window, const char* owner,
                 const eng::Size& panelSize) {
    if (eng::Sprite* backdrop = spriteNamed("dot.png")) {
        const eng::Size dot = backdrop->getContentSize();
        // An empty picture would make the scale a division by zero. A 2-wide dot in an 800-wide
        // window is scaled by 400.
        if (dot.width > 0 && dot.height > 0) {
            backdrop->setScaleX(window.width / dot.width);
            backdrop->setScaleY(window.height / dot.height);
        }
        backdrop->setOpacity(200);
        backdrop->setPosition(center);
        parent->addChild(backdrop);
    } else {
        eng::logMessage(eng::LogLevel::Warn, "main", "%s backdrop \"dot.png\" missing", owner);
    }
    if (eng::Scale9Sprite* panel = nineSliceNamed("dialog.png")) {
        panel->setPreferredSize(panelSize);
        panel->setPosition(center);
        parent->addChild(panel);
    } else {
        eng::logMessage(eng::LogLevel::Warn, "main", "%s panel \"dialog.png\" missing", owner);
    }
}

}  // namespace dialogframe
