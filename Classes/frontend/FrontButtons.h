#pragma once
// The look shared by the front-end screens: a button is a one-item menu
// showing one frame of the menu sheet for its normal and pressed look, its
// caption a "font02_new.png" atlas label (advance 24, scale 0.55) centred on
// it 8 points below its centre; the overlay picture "title_ret2_new.png"
// covers the screen at opacity 35, over the buttons.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace eng {
class LabelAtlas;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Scene;
}  // namespace eng

namespace frontend {

inline constexpr float kCaptionScale = 0.55f;
inline constexpr float kAtlasAdvance = 24.0f;
inline constexpr int kButtonSound = 13;
inline constexpr int kRefusalSound = 14;

struct FrontButton {
    eng::Menu* menu = nullptr;
    eng::MenuItemSprite* item = nullptr;
    eng::LabelAtlas* caption = nullptr;
    eng::Point at;
};

// A label of the menu atlas (32 by 32 cells from the space character).
eng::LabelAtlas* atlasLabel(const std::string& text, float scale, float advance = kAtlasAdvance);
// The button and its caption, added to the parent.
FrontButton addButton(eng::Node* parent, const char* frame, const eng::Point& at, const std::string& caption,
                      std::function<void(eng::Ref*)> onPress);
// Centres a caption on its button again (after its text changed).
void centreCaption(eng::LabelAtlas* caption, const eng::Point& at);
// The overlay picture over the whole screen.
void addOverlay(eng::Node* parent);
// Sound 13 or 14, when the sound front end exists.
void playSound(int id);

// How a screen gives way to the next: deeper slides in from the right, back
// from the left; some ways fade.
enum class Move { Deeper, Back, Fade };
// Replaces the running scene with the next over 0.2 s; false when there is none.
bool leaveTo(eng::Scene* next, Move move);

}  // namespace frontend
