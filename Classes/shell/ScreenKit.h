#pragma once
// The look every front-end screen shares: a button is a one-item menu
// showing one frame of the menu sheet for its normal and pressed look, its
// caption a "font02_new.png" atlas label (advance 24, scale 0.55) centred on
// it 8 points below its centre; the faint picture "title_ret2_new.png" covers
// the screen at opacity 35; presses sound 13, refusals 14; screens give way
// with 0.2 s slides.
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/NamedScreen.h"

namespace screenkit {

// A screen that tells its name and logs when it is entered (the desktop
// host's scripts wait for it).
class NamedLayer : public eng::Layer, public NamedScreen {
  public:
    void onEnter() override {
        eng::Layer::onEnter();
        NamedScreen::logEntered(screenName());
    }
};

inline constexpr float kCaptionScale = 0.55f;
inline constexpr float kAtlasAdvance = 24.0f;
inline constexpr int kButtonSound = 13;
inline constexpr int kRefusalSound = 14;
inline constexpr int kFaintOpacity = 35;
inline constexpr float kSlideSeconds = 0.2f;

struct FrontButton {
    eng::Menu* menu = nullptr;
    eng::MenuItemSprite* item = nullptr;
    eng::LabelAtlas* caption = nullptr;
    eng::Point at;
};

// A sprite of the cached frame; an empty sprite when the sheet lacks it.
eng::Sprite* frameSprite(const std::string& frame);

// A one-item menu at the origin whose item shows the frame (normal and
// pressed) centred at `at`, for the caller to add; null when it cannot be made.
eng::Menu* buttonMenu(const std::string& frame, const eng::Point& at, std::function<void(eng::Ref*)> onPress,
                      eng::MenuItemSprite** item = nullptr);
// Names the items of a button without a caption (an icon, an arrow), so
// that the desktop host's scripts can press it by that name; returns the menu.
eng::Menu* named(eng::Menu* menu, const std::string& name);
// That menu added to the parent; no caption.
FrontButton addButton(eng::Node* parent, const std::string& frame, const eng::Point& at,
                      std::function<void(eng::Ref*)> onPress, int z = 1);
// The button and its caption (kept even when empty, so it can be set later).
FrontButton addButton(eng::Node* parent, const std::string& frame, const eng::Point& at,
                      const std::string& caption, std::function<void(eng::Ref*)> onPress);

// A label of the menu atlas (32 by 32 cells from the space character), anchor (0, 0).
eng::LabelAtlas* atlasLabel(const std::string& text, float scale, float advance = kAtlasAdvance);
// Width of an atlas caption of that text at that scale.
float captionWidth(const std::string& text, float scale, float advance = kAtlasAdvance);
// Bottom-left corner of a caption centred on `centre`, 8 points below it.
eng::Point captionOrigin(const std::string& text, const eng::Point& centre, float scale = kCaptionScale,
                         float advance = kAtlasAdvance);
eng::LabelAtlas* addCaption(eng::Node* parent, const std::string& text, const eng::Point& centre,
                            float scale = kCaptionScale, int z = 2);
// Changes the text and centres it again.
void setCaption(eng::LabelAtlas* label, const std::string& text, const eng::Point& centre,
                float scale = kCaptionScale);
// Centres a caption on its button again (after its text changed).
void centreCaption(eng::LabelAtlas* caption, const eng::Point& at);

// The faint picture centred on the screen, stretched to it unless told not to.
eng::Sprite* addFaintBackground(eng::Node* parent, int z = 0, bool stretched = true);
// The faint picture over a menu's buttons.
void addOverlay(eng::Node* parent);

// A scene holding the one screen (an empty scene when there is none).
eng::Scene* sceneOf(eng::Node* screen);

// Sound 13 or 14, when the sound front end exists.
void playSound(int id);

// How a screen gives way to the next: deeper slides in from the right, back
// from the left; some ways fade.
enum class Move { Deeper, Back, Fade };
// Shows the next scene over 0.2 s; false when there is none.
bool leaveTo(eng::Scene* next, Move move);

}  // namespace screenkit
