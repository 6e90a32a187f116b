/*
 * Creates and places the shared pieces of the settings screens and switches between scenes.
 * Buttons and captions are separate nodes: a screen calls addButton() and addCaption() with the
 * same centre, and the default z of 2 puts the caption above the button at 1. Caption placement is
 * computed from the character count, so addCaption() and setCaption() both go through
 * captionOrigin().
 */
#include "frontend/ScreenKit.h"

#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionSlideInL.h"
#include "engine/TransitionSlideInR.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace screenkit {

eng::Sprite* frameSprite(const std::string& frame) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) return sprite;
    return eng::Sprite::create();
}

eng::Sprite* addFaintBackground(eng::Node* parent, int z, bool stretched) {
    eng::Sprite* picture = eng::Sprite::create("title_ret2_new.png");
    if (!picture) picture = eng::Sprite::create();
    picture->setPosition(eng::Point(screenSize.width / 2, screenSize.height / 2));
    picture->setOpacity(kFaintOpacity);
    const eng::Size size = picture->getContentSize();
    if (stretched && size.width > 0 && size.height > 0) {
        picture->setScaleX(screenSize.width / size.width);
        picture->setScaleY(screenSize.height / size.height);
    }
    parent->addChild(picture, z);
    return picture;
}

Button addButton(eng::Node* parent, const std::string& frame, const eng::Point& at,
                 std::function<void(eng::Ref*)> onPress, int z) {
    Button button;
    // Two sprites of the same frame, as the normal and the pressed image are separate nodes of the
    // item.
    button.item = eng::MenuItemSprite::create(frameSprite(frame), frameSprite(frame), std::move(onPress));
    button.menu = eng::Menu::create();
    // On failure nothing has been added to the parent and both pointers come back null.
    if (!button.item || !button.menu) return {};
    // Puts the menu's origin on the parent's, so that the item's position reads in the parent's
    // coordinates.
    button.menu->setPosition(eng::Point(0, 0));
    button.item->setPosition(at);
    button.menu->addChild(button.item);
    parent->addChild(button.menu, z);
    return button;
}

eng::LabelAtlas* atlasLabel(const std::string& text, float scale) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setDrawWidth(kAtlasAdvance);
    label->setScale(scale);
    return label;
}

float captionWidth(const std::string& text, float scale) {
    return static_cast<float>(text.size()) * kAtlasAdvance * scale;
}

// "BACK" at scale 0.55 is 4 * 24 * 0.55 = 52.8 wide, so centred on (56, 32) it starts at (29.6,
// 24).
eng::Point captionOrigin(const std::string& text, const eng::Point& centre, float scale) {
    return eng::Point(centre.x - captionWidth(text, scale) / 2, centre.y - 8);
}

eng::LabelAtlas* addCaption(eng::Node* parent, const std::string& text, const eng::Point& centre, float scale,
                            int z) {
    eng::LabelAtlas* label = atlasLabel(text, scale);
    if (!label) return nullptr;
    label->setPosition(captionOrigin(text, centre, scale));
    parent->addChild(label, z);
    return label;
}

// The scale is used for centring only and does not resize the label, so pass the one the label was
// created with.
void setCaption(eng::LabelAtlas* label, const std::string& text, const eng::Point& centre, float scale) {
    if (!label) return;
    label->setString(text);
    label->setPosition(captionOrigin(text, centre, scale));
}

void play(int effect) {
    if (sndEng) sndEng->playSound(effect);
}

void slideIn(eng::Scene* scene, bool fromRight) {
    if (!scene) return;
    eng::Scene* transition =
        fromRight ? static_cast<eng::Scene*>(eng::TransitionSlideInR::create(kSlideSeconds, scene))
                  : static_cast<eng::Scene*>(eng::TransitionSlideInL::create(kSlideSeconds, scene));
    eng::Director* director = eng::Director::sharedDirector();
    // replaceScene() needs a running scene; the very first one has to be started with
    // runWithScene(). Either way, if the transition could not be made the scene is shown without a
    // slide.
    if (director->getRunningScene())
        director->replaceScene(transition ? transition : scene);
    else
        director->runWithScene(transition ? transition : scene);
}

}  // namespace screenkit
