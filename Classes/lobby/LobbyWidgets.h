#pragma once
// The small pieces every lobby screen is made of: sprites of the menu sheet,
// the menu bitmap font, one-item button menus, sounds and notifications.
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"

namespace lobbyui {

// Sound numbers of the front end's buttons and lines.
inline constexpr int kSoundPress = 13;
inline constexpr int kSoundSecondary = 14;
inline constexpr int kSoundLine = 16;
// Captions sit this far below their button's centre.
inline constexpr float kCaptionDrop = 8;

// A sprite of a cached frame; an empty sprite when the frame is not loaded.
eng::Sprite* frameSprite(const std::string& name);
// A label of the menu bitmap font ("font02_new.png", advance 24), centred.
eng::LabelAtlas* atlasLabel(const std::string& text, float scale);
eng::LabelTTF* ttfLabel(const std::string& text, const std::string& font, float size);
// A one-item menu at the origin whose button shows the frame and stands at `at`.
eng::Menu* button(const std::string& frame, const eng::Point& at, eng::MenuItem::Callback callback,
                  eng::MenuItemSprite** item = nullptr);
// Places a label on a button: centred, its lower edge `drop` below the centre.
void caption(eng::LabelAtlas* label, const eng::Point& buttonCentre, float drop = kCaptionDrop);
// The name of a map number of the map table; empty outside it.
std::string mapName(int map);
void play(int sound);
void post(const char* name, eng::Ref* object = nullptr);
// Puts a node on screen at `at`, or hides it and parks it off screen.
void show(eng::Node* node, const eng::Point& at);
void park(eng::Node* node);

}  // namespace lobbyui
