#pragma once
// The battle-point upgrades the player owns, as kept under the setting
// "CachedPurchasedItems" (each id followed by a comma).
#include <string>

class ItemPurchase {
  public:
    static bool isItemPurchased(const std::string& id);
};
