#include "lobby/LobbyWidgets.h"

#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace lobbyui {

eng::Sprite* frameSprite(const std::string& name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

eng::LabelAtlas* atlasLabel(const std::string& text, float scale) {
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setDrawWidth(24);
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    label->setScale(scale);
    return label;
}

eng::LabelTTF* ttfLabel(const std::string& text, const std::string& font, float size) {
    return eng::LabelTTF::create(text, font, size);
}

eng::Menu* button(const std::string& frame, const eng::Point& at, eng::MenuItem::Callback callback,
                  eng::MenuItemSprite** item) {
    eng::MenuItemSprite* sprite =
        eng::MenuItemSprite::create(frameSprite(frame), frameSprite(frame), callback);
    eng::Menu* menu = eng::Menu::create();
    if (!sprite || !menu) return nullptr;
    menu->setPosition(eng::Point(0, 0));
    sprite->setPosition(at);
    menu->addChild(sprite);
    if (item) *item = sprite;
    return menu;
}

void caption(eng::LabelAtlas* label, const eng::Point& buttonCentre, float drop) {
    if (!label) return;
    label->setAnchorPoint(eng::Point(0.5f, 0));
    label->setPosition(eng::Point(buttonCentre.x, buttonCentre.y - drop));
}

std::string mapName(int map) {
    if (!mapNames || map < 0 || static_cast<size_t>(map) >= mapNames->count()) return {};
    auto* name = dynamic_cast<eng::String*>(mapNames->objectAtIndex(static_cast<size_t>(map)));
    return name ? name->getString() : std::string();
}

void play(int sound) {
    if (sndEng) sndEng->playSound(sound);
}

void post(const char* name, eng::Ref* object) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

void show(eng::Node* node, const eng::Point& at) {
    if (!node) return;
    node->setVisible(true);
    node->setPosition(at);
}

void park(eng::Node* node) {
    if (!node) return;
    node->setVisible(false);
    node->setPosition(offScreenPos);
}

}  // namespace lobbyui
