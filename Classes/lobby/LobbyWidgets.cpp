#include "lobby/LobbyWidgets.h"

#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"

namespace lobbyui {

eng::LabelAtlas* atlasLabel(const std::string& text, float scale) {
    eng::LabelAtlas* label = screenkit::atlasLabel(text, scale);
    if (label) label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    return label;
}

eng::LabelTTF* ttfLabel(const std::string& text, const std::string& font, float size) {
    return eng::LabelTTF::create(text, font, size);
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
