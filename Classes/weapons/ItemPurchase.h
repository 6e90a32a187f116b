#pragma once
// The battle-point upgrades the player owns, in purchase order, kept under
// the setting "CachedPurchasedItems" (each id followed by a comma). The one
// instance loads the stored list on first use. Main thread only.
#include <string>

#include "engine/Array.h"

class ItemPurchase {
  public:
    static ItemPurchase* sharedItemPurchase();

    // Rebuilds the owned list from the stored setting (empty pieces skipped).
    void loadPurchasesFromCache();
    // Writes the owned list to the stored setting.
    void rebuildAndCachePurchases();

    static bool isItemPurchased(const std::string& id);
    // Appends the id (also when it is owned already) and stores the list.
    static void purchaseItem(const std::string& id);
    // Removes the first copy of the id, when there is one, and stores the list.
    static void sellItem(const std::string& id);

    // Engine strings, retained.
    eng::Array* getOwnedItems() const { return ownedItems_.get(); }

  private:
    ItemPurchase();
    eng::RefPtr<eng::Array> ownedItems_;
};
