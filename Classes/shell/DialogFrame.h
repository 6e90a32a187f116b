#pragma once
// What the modal alert and the input prompts are drawn on: the sheet frame of
// a name (or the picture file of that name), and the dimmed backdrop over the
// whole window with the dialog panel at its centre.
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace eng

namespace dialogframe {

// The sprite-sheet frame of that name, else the picture file; none when neither exists.
eng::Sprite* spriteNamed(const std::string& name);
eng::Scale9Sprite* nineSliceNamed(const std::string& name);

inline const eng::Size kPanelSize(400, 250);

// Adds the backdrop and the panel (400 x 250 unless told) to `parent`;
// `owner` names the dialog in the warning when an asset is missing ("alert", "prompt").
void addBackdrop(eng::Node* parent, const eng::Point& center, const eng::Size& window, const char* owner,
                 const eng::Size& panelSize = kPanelSize);

}  // namespace dialogframe
