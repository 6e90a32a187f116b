/*
 * Builds the shared pieces of the menu screens: picture buttons, captions in a fixed-width font, a
 * faint background, and the move from one scene to the next. addButton() puts a button together
 * from buttonMenu() and, if asked, addCaption(); the caption functions all place their label
 * through captionOrigin(), so the centring rule lives in one spot. The functions that add
 * something use parent unchecked, so it must not be null.
 */
#include "shell/ScreenKit.h"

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

namespace screenkit {

namespace {

// A button's face: the cached frame, else a picture of that name, else nothing drawn.
eng::Sprite* faceSprite(const std::string& name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    if (eng::Sprite* sprite = eng::Sprite::create(name)) return sprite;
    return eng::Sprite::create();
}

}  // namespace

// Unlike faceSprite(), this never tries a picture file of that name: an unknown frame gives an
// empty sprite at once.
eng::Sprite* frameSprite(const std::string& frame) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) return sprite;
    return eng::Sprite::create();
}

eng::Menu* buttonMenu(const std::string& frame, const eng::Point& at, std::function<void(eng::Ref*)> onPress,
                      eng::MenuItemSprite** item) {
    // faceSprite() is called twice so that each of the item's two faces has a sprite of its own.
    eng::MenuItemSprite* face =
        eng::MenuItemSprite::create(faceSprite(frame), faceSprite(frame), std::move(onPress));
    eng::Menu* menu = eng::Menu::create();
    if (!face || !menu) return nullptr;
    // With the menu at the origin, the item's position is also its position in the menu's parent.
    menu->setPosition(eng::Point(0, 0));
    face->setPosition(at);
    menu->addChild(face);
    // Written only on success; when null is returned the caller's pointer keeps its old value.
    if (item) *item = face;
    return menu;
}

// Gives every item in the menu the same name and hands the menu back, null included, so it can
// wrap a buttonMenu() call directly.
eng::Menu* named(eng::Menu* menu, const std::string& name) {
    eng::Array* items = menu ? menu->getChildren() : nullptr;
    for (size_t i = 0; items && i < items->count(); ++i)
        if (auto* item = dynamic_cast<eng::Node*>(items->objectAtIndex(i))) item->setName(name);
    return menu;
}

FrontButton addButton(eng::Node* parent, const std::string& frame, const eng::Point& at,
                      std::function<void(eng::Ref*)> onPress, int z) {
    FrontButton button;
    button.at = at;
    button.menu = buttonMenu(frame, at, std::move(onPress), &button.item);
    // A failed button comes back with null menu and item but with its position set; callers must
    // check before using either pointer.
    if (!button.menu) {
        button.item = nullptr;
        return button;
    }
    parent->addChild(button.menu, z);
    return button;
}

FrontButton addButton(eng::Node* parent, const std::string& frame, const eng::Point& at,
                      const std::string& caption, std::function<void(eng::Ref*)> onPress) {
    FrontButton button = addButton(parent, frame, at, std::move(onPress));
    // An empty caption still gets a label when there is a button, so that setCaption() can fill it
    // later. Only an empty caption without a button is skipped.
    if (!caption.empty() || button.menu) button.caption = addCaption(parent, caption, at);
    return button;
}

eng::LabelAtlas* atlasLabel(const std::string& text, float scale, float advance) {
    // The picture is a grid of 32 by 32 cells starting at the space character, so 'A' (65) is cell
    // 65 - 32 = 33.
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setDrawWidth(advance);
    label->setScale(scale);
    return label;
}

// Counts bytes, not characters, so a two-byte UTF-8 letter counts double. Four letters at advance
// 20 and scale 0.5 are 4 * 20 * 0.5 = 40 wide.
float captionWidth(const std::string& text, float scale, float advance) {
    return static_cast<float>(text.size()) * advance * scale;
}

eng::Point captionOrigin(const std::string& text, const eng::Point& centre, float scale, float advance) {
    // A caption 40 wide centred on x 200 starts at 180. The drop of 8 is fixed and does not follow
    // the scale.
    return eng::Point(centre.x - captionWidth(text, scale, advance) / 2, centre.y - 8);
}

eng::LabelAtlas* addCaption(eng::Node* parent, const std::string& text, const eng::Point& centre, float scale,
                            int z) {
    eng::LabelAtlas* label = atlasLabel(text, scale);
    if (!label) return nullptr;
    label->setPosition(captionOrigin(text, centre, scale));
    parent->addChild(label, z);
    return label;
}

// A new text has a new width, so the label is placed again. The scale is used only for the sum and
// not set on the label, so it must match the label's own.
void setCaption(eng::LabelAtlas* label, const std::string& text, const eng::Point& centre, float scale) {
    if (!label) return;
    label->setString(text);
    label->setPosition(captionOrigin(text, centre, scale));
}

void centreCaption(eng::LabelAtlas* caption, const eng::Point& at) {
    if (!caption) return;
    // Takes scale and advance from the label itself, so it also suits captions made with other
    // than the default values.
    caption->setPosition(
        captionOrigin(caption->getString(), at, caption->getScaleX(), caption->getDrawWidth()));
}

eng::Sprite* addFaintBackground(eng::Node* parent, int z, bool stretched) {
    eng::Sprite* picture = eng::Sprite::create("title_ret2_new.png");
    if (!picture) picture = eng::Sprite::create();
    picture->setPosition(eng::Point(screenSize.width / 2, screenSize.height / 2));
    picture->setOpacity(kFaintOpacity);
    const eng::Size size = picture->getContentSize();
    // A missing picture has no size; the check keeps the divisions below from dividing by zero.
    // The axes are scaled separately, so the picture's proportions may change.
    if (stretched && size.width > 0 && size.height > 0) {
        picture->setScaleX(screenSize.width / size.width);
        picture->setScaleY(screenSize.height / size.height);
    }
    parent->addChild(picture, z);
    return picture;
}

void addOverlay(eng::Node* parent) {
    addFaintBackground(parent, 5);
}

eng::Scene* sceneOf(eng::Node* screen) {
    eng::Scene* scene = eng::Scene::create();
    // A null screen still gives a scene, just an empty one.
    if (scene && screen) scene->addChild(screen);
    return scene;
}

void playSound(int id) {
    if (sndEng) sndEng->playSound(id);
}

bool leaveTo(eng::Scene* next, Move move) {
    // Nothing on display changes for a null scene, so the result of a failed sceneOf() can be
    // passed straight in.
    if (!next) return false;
    eng::Scene* shown = nullptr;
    switch (move) {
        case Move::Deeper:
            shown = eng::TransitionSlideInR::create(kSlideSeconds, next);
            break;
        case Move::Back:
            shown = eng::TransitionSlideInL::create(kSlideSeconds, next);
            break;
        case Move::Fade:
            shown = eng::TransitionFade::create(kSlideSeconds, next);
            break;
    }
    // Without a transition the scene is shown directly, so the move still takes place.
    if (!shown) shown = next;
    eng::Director* director = eng::Director::sharedDirector();
    // At start-up there is no running scene to replace, and the first one has to be run instead.
    if (director->getRunningScene())
        director->replaceScene(shown);
    else
        director->runWithScene(shown);
    return true;
}

}  // namespace screenkit
