#pragma once
// The furniture every settings screen shares: the faint title picture over
// the window, buttons that show one frame of the menu sheet, atlas captions
// centred on them, the click sounds and the 0.2 s slides between screens.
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

// Button presses and secondary presses or refusals.
inline constexpr int kClickSound = 13;
inline constexpr int kSecondarySound = 14;
inline constexpr float kSlideSeconds = 0.2f;
inline constexpr float kCaptionScale = 0.55f;
inline constexpr float kAtlasAdvance = 24.0f;
inline constexpr int kFaintOpacity = 35;

// A sprite of the cached frame; an empty sprite when the sheet lacks it.
eng::Sprite* frameSprite(const std::string& frame);
// "title_ret2_new.png" centred at opacity 35, stretched to the window unless told not to.
eng::Sprite* addFaintBackground(eng::Node* parent, int z = 0, bool stretched = true);

struct Button {
    eng::Menu* menu = nullptr;
    eng::MenuItemSprite* item = nullptr;
};
// A one-item menu at the parent's origin whose item shows the frame (normal
// and pressed) centred at `at`.
Button addButton(eng::Node* parent, const std::string& frame, const eng::Point& at,
                 std::function<void(eng::Ref*)> onPress, int z = 1);

// An atlas label of "font02_new.png" (32 x 32 cells from the space, advance 24), anchor (0, 0).
eng::LabelAtlas* atlasLabel(const std::string& text, float scale);
// Width of an atlas caption of that text at that scale.
float captionWidth(const std::string& text, float scale);
// Bottom-left corner of a caption centred on `centre`, 8 points below it.
eng::Point captionOrigin(const std::string& text, const eng::Point& centre, float scale = kCaptionScale);
eng::LabelAtlas* addCaption(eng::Node* parent, const std::string& text, const eng::Point& centre,
                            float scale = kCaptionScale, int z = 2);
// Changes the text and centres it again.
void setCaption(eng::LabelAtlas* label, const std::string& text, const eng::Point& centre,
                float scale = kCaptionScale);

void play(int effect);
// Replaces the running scene with a 0.2 s slide; deeper screens come in from
// the right, the way back from the left.
void slideIn(eng::Scene* scene, bool fromRight);

}  // namespace screenkit
