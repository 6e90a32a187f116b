#pragma once
// What a screen that is not built yet shows and does meanwhile: one line
// saying what it will be, and the back key (Escape on the desktop) leaving it,
// so that no screen is a dead end.
#include <string>

namespace eng {
class LabelTTF;
class Layer;
class Scene;
}  // namespace eng

namespace standin {

// The line, centred on the layer, in the dialogs' bold font.
eng::LabelTTF* addLine(eng::Layer* layer, const std::string& text);
// Back to `destination`: the running scene is replaced, sliding in from the left.
void goBack(eng::Scene* destination);

}  // namespace standin
