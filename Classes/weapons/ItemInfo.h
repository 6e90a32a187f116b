#pragma once
// One battle-point upgrade of the shop: its stored key, texts, price and the
// picture in the menu sheet. A plain value, copied freely.
#include <string>

#include "engine/Geometry.h"

struct ItemInfo {
    std::string id;
    std::string description;
    std::string title;
    int price = 0;
    std::string texture;
    eng::Rect rect;
};
