/*
 * Supplies the lobby screens with labels, map names, notifications and the room summary, and keeps
 * no state of its own. The map lookups read shared global tables and answer with an empty string
 * when a table or entry is absent. The summary's nodes are attached to the given parent and handed
 * back as plain pointers, each of which may be null.
 */
#include "lobby/LobbyWidgets.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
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

// Replaces the centred anchor that atlasLabel sets with the middle of the lower edge. For a button
// centred at y 100 and a drop of 8, the text's lower edge sits at y 92.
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

std::string mapAtTime(int64_t seconds) {
    if (!multiplayerMaps || multiplayerMaps->count() == 0) return {};
    // The count is made signed so that a negative clock gives a small negative remainder that
    // adding the count can lift. With 5 maps, -3 leaves -3, then 2; 12 also picks 2.
    const auto count = static_cast<int64_t>(multiplayerMaps->count());
    // A clock before the epoch still names a map.
    const auto pick = static_cast<size_t>(((seconds % count) + count) % count);
    auto* key = dynamic_cast<eng::String*>(multiplayerMaps->allKeys()->objectAtIndex(pick));
    return key ? key->getString() : std::string();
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
    // The old position is lost here, which is why show must be told where to put the node.
    node->setPosition(offScreenPos);
}

RoomSummary addRoomSummary(eng::Node* parent, float w, float y0, int gameTypeZ) {
    RoomSummary summary;
    // Lines are anchored at their left edge, so they start at the same x whatever their length: on
    // a screen 480 wide, at 350.
    const auto line = [&](const char* text, float size, float y) {
        eng::LabelTTF* label = ttfLabel(text, "Arial-BoldMT", size);
        if (!label) return label;
        label->setAnchorPoint(eng::Point(0, 0.5f));
        label->setPosition(eng::Point(w - 130, y));
        parent->addChild(label, 2);
        return label;
    };
    summary.mapName = line("LOADING...", 14, y0 - 55);
    summary.players = line("PLAYERS:", 10, y0 - 67);
    summary.gameTime = line("GAME TIME:", 10, y0 - 77);
    summary.gameType = ttfLabel("DM", "Arial-BoldMT", 8);
    if (summary.gameType) {
        // Anchored at its lower right corner, 5 left of the text column, so a longer tag grows
        // away from the text.
        summary.gameType->setAnchorPoint(eng::Point(1, 0));
        summary.gameType->setPosition(eng::Point(w - 135, y0 - 83));
        summary.gameType->setOpacity(200);
        parent->addChild(summary.gameType, gameTypeZ);
    }
    summary.minimap = screenkit::frameSprite("minimap0.PNG");
    if (summary.minimap) {
        summary.minimap->setScale(0.7f);
        summary.minimap->setPosition(eng::Point(w - 151, y0 - 65.5f));
        summary.minimap->setVisible(false);
        parent->addChild(summary.minimap, 2);
    }
    return summary;
}

}  // namespace lobbyui
