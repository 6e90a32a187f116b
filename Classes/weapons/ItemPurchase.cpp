#include "weapons/ItemPurchase.h"

#include "engine/UserDefault.h"

bool ItemPurchase::isItemPurchased(const std::string& id) {
    if (id.empty()) return false;
    const std::string owned =
        eng::UserDefault::sharedUserDefault()->getStringForKey("CachedPurchasedItems", "");
    const std::string entry = id + ",";
    // Whole entries only: "laser" must not match "lasersight,".
    for (size_t at = owned.find(entry); at != std::string::npos; at = owned.find(entry, at + 1))
        if (at == 0 || owned[at - 1] == ',') return true;
    return false;
}
