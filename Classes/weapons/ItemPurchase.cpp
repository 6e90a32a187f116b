/*
 * Keeps the owned upgrade ids in an array in memory and mirrors it to one comma-separated user
 * setting. The static calls go through the shared instance, whose constructor loads the stored
 * list, so a first purchase extends the earlier ones instead of overwriting them. Buying and
 * selling change the array first and then write the whole list again.
 */
#include "weapons/ItemPurchase.h"

#include "engine/String.h"
#include "engine/UserDefault.h"
#include "shell/Helpers.h"
#include "shell/StoredSettings.h"

namespace {
constexpr const char* kCacheKey = settings::kCachedPurchasedItems;
}

ItemPurchase* ItemPurchase::sharedItemPurchase() {
    // Made on first use, freed at exit.
    static ItemPurchase purchases;
    return &purchases;
}

ItemPurchase::ItemPurchase() {
    // The array must exist before the load, which clears it straight away.
    ownedItems_ = eng::Array::create();
    loadPurchasesFromCache();
}

void ItemPurchase::loadPurchasesFromCache() {
    ownedItems_->removeAllObjects();
    const std::string stored = eng::UserDefault::sharedUserDefault()->getStringForKey(kCacheKey, "");
    // The comma after the last id can yield an empty piece: "tec9,gasnade," has to give two
    // entries, not three.
    for (const std::string& piece : splitString(stored, ","))
        if (!piece.empty()) ownedItems_->addObject(eng::String::create(piece));
}

void ItemPurchase::rebuildAndCachePurchases() {
    std::string text;
    for (eng::Ref* object : *ownedItems_) {
        const auto* id = dynamic_cast<const eng::String*>(object);
        if (!id || id->getString().empty()) continue;
        text += id->getString();
        text += ",";
    }
    eng::UserDefault::sharedUserDefault()->setStringForKey(kCacheKey, text);
}

bool ItemPurchase::isItemPurchased(const std::string& id) {
    for (eng::Ref* object : *sharedItemPurchase()->ownedItems_) {
        const auto* owned = dynamic_cast<const eng::String*>(object);
        if (owned && owned->getString() == id) return true;
    }
    return false;
}

void ItemPurchase::purchaseItem(const std::string& id) {
    ItemPurchase* purchases = sharedItemPurchase();
    purchases->ownedItems_->addObject(eng::String::create(id));
    purchases->rebuildAndCachePurchases();
}

void ItemPurchase::sellItem(const std::string& id) {
    ItemPurchase* purchases = sharedItemPurchase();
    eng::Array* owned = purchases->ownedItems_.get();
    for (size_t i = 0; i < owned->count(); ++i) {
        const auto* entry = owned->objectAt<eng::String>(i);
        if (entry && entry->getString() == id) {
            owned->removeObjectAtIndex(i);
            // One sale gives up one copy; a duplicate further on stays owned.
            break;
        }
    }
    purchases->rebuildAndCachePurchases();
}
