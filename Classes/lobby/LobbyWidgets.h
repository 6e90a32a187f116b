#pragma once
// The small pieces every lobby screen is made of beside the shared screen
// helper: centred labels of the menu bitmap font, map names, notifications.
#include <cstdint>
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"

namespace lobbyui {

// The sound of a new line in the lobby.
inline constexpr int kSoundLine = 16;
// Captions sit this far below their button's centre.
inline constexpr float kCaptionDrop = 8;

// A label of the menu bitmap font ("font02_new.png", advance 24), centred.
eng::LabelAtlas* atlasLabel(const std::string& text, float scale);
eng::LabelTTF* ttfLabel(const std::string& text, const std::string& font, float size);
// Places a label on a button: centred, its lower edge `drop` below the centre.
void caption(eng::LabelAtlas* label, const eng::Point& buttonCentre, float drop = kCaptionDrop);
// The name of a map number of the map table; empty outside it.
std::string mapName(int map);
// The multiplayer map the clock picks: the key at (seconds modulo the number
// of maps) of the map table, in its order; empty without maps.
std::string mapAtTime(int64_t seconds);
void post(const char* name, eng::Ref* object = nullptr);
// Puts a node on screen at `at`, or hides it and parks it off screen.
void show(eng::Node* node, const eng::Point& at);
void park(eng::Node* node);

// A room's summary beside the panel: map name, "PLAYERS:", "GAME TIME:", the
// DM/CTF tag and the minimap (hidden until the room is known), at the panel's
// height y0 on a screen w wide.
struct RoomSummary {
    eng::LabelTTF* mapName = nullptr;
    eng::LabelTTF* players = nullptr;
    eng::LabelTTF* gameTime = nullptr;
    eng::LabelTTF* gameType = nullptr;
    eng::Sprite* minimap = nullptr;
};
RoomSummary addRoomSummary(eng::Node* parent, float w, float y0, int gameTypeZ);

}  // namespace lobbyui
