/*
 * Builds the buttons, captions, overlay and scene changes of the front-end screens. addButton puts
 * a one-item menu at depth 1 and its caption at depth 2 of the parent, and addOverlay adds its
 * picture at depth 5, above both. Art that cannot be created leaves null pointers in the result
 * instead of stopping the screen, so callers check a part before using it.
 */
#include "frontend/FrontButtons.h"

#include <utility>

#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionSlideInL.h"
#include "engine/TransitionSlideInR.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace frontend {

namespace {

// A frame in the loaded sheets wins over a picture file of the same name.
eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create(name);
}

}  // namespace

eng::LabelAtlas* atlasLabel(const std::string& text, float scale, float advance) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setDrawWidth(advance);
    label->setScale(scale);
    return label;
}

// The label is placed by its left edge, half its width left of the centre. "BACK" at advance 24
// and scale 0.55 is 4 * 24 * 0.55 = 52.8 wide, so on a button at x 56 it starts at 29.6. The size
// counts bytes, which suits text of one byte per character.
void centreCaption(eng::LabelAtlas* caption, const eng::Point& at) {
    if (!caption) return;
    const float n = static_cast<float>(caption->getString().size());
    caption->setPosition(at.x - n * caption->getDrawWidth() * caption->getScaleX() / 2, at.y - 8);
}

FrontButton addButton(eng::Node* parent, const char* frame, const eng::Point& at, const std::string& caption,
                      std::function<void(eng::Ref*)> onPress) {
    FrontButton button;
    button.at = at;
    // Two separate sprites, because a node can have only one parent.
    eng::Sprite* normal = frameSprite(frame);
    eng::Sprite* pressed = frameSprite(frame);
    if (normal && pressed) {
        eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, pressed, std::move(onPress));
        if (item) {
            button.item = item;
            button.menu = eng::Menu::createWithItems({item});
            button.menu->setPosition(at);
            parent->addChild(button.menu, 1);
        }
    }
    // A missing picture still leaves a non-empty caption on the screen, and a button with empty
    // text still gets a label that can be filled and centred later.
    if (!caption.empty() || button.menu) {
        button.caption = atlasLabel(caption, kCaptionScale);
        if (button.caption) {
            centreCaption(button.caption, at);
            parent->addChild(button.caption, 2);
        }
    }
    return button;
}

void addOverlay(eng::Node* parent) {
    eng::Sprite* overlay = eng::Sprite::create("title_ret2_new.png");
    if (!overlay) return;
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const eng::Size art = overlay->getContentSize();
    // Guards the divisions below; art without a size keeps its scale.
    if (art.width > 0 && art.height > 0) {
        overlay->setScaleX(window.width / art.width);
        overlay->setScaleY(window.height / art.height);
    }
    overlay->setPosition(window.width / 2, window.height / 2);
    overlay->setOpacity(35);
    parent->addChild(overlay, 5);
}

void playSound(int id) {
    if (sndEng) sndEng->playSound(id);
}

// On false the running scene stays as it was, whether the next scene or the transition around it
// was missing.
bool leaveTo(eng::Scene* next, Move move) {
    if (!next) return false;
    constexpr float kSeconds = 0.2f;
    eng::Scene* shown = nullptr;
    switch (move) {
        case Move::Deeper:
            shown = eng::TransitionSlideInR::create(kSeconds, next);
            break;
        case Move::Back:
            shown = eng::TransitionSlideInL::create(kSeconds, next);
            break;
        case Move::Fade:
            shown = eng::TransitionFade::create(kSeconds, next);
            break;
    }
    if (!shown) return false;
    eng::Director::sharedDirector()->replaceScene(shown);
    return true;
}

}  // namespace frontend
