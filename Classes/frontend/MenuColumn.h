#pragma once
// What the game-type, connection and solo menus share: the column of large
// buttons, the promotion picture and the alerts that refuse a choice.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Ref;
}  // namespace eng

namespace frontend {

// The centre of the i-th large button present in a menu column (from 0).
eng::Point columnSlot(int i);
// The promotion picture at the lower right.
void addPromotion(eng::Node* parent, std::function<void(eng::Ref*)> onPress);
// What a tap on it does: sound 13 and the store page of the family's other app.
void openPromotion();
// An alert with one button that only closes it.
void refuse(const std::string& title, const std::string& message, const char* button = "OK");
// True, after the refusal sound and alert, when a way that needs the
// internet is taken without it.
bool refusedOffline();

}  // namespace frontend
