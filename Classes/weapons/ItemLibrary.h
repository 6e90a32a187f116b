#pragma once
// The catalogue of the 17 battle-point upgrades (index 0 to 16), built on
// first use, and the application of the owned ones to the local soldier when
// it spawns. Main thread only.
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Geometry.h"
#include "weapons/ItemInfo.h"
#include "weapons/ItemPurchase.h"

class ItemLibrary {
  public:
    static constexpr int kItemCount = 17;

    // Item kinds the upgrades hand out.
    static constexpr int kGoldenEagleType = 18;
    static constexpr int kGasGrenadeType = 20;
    static constexpr int kTec9Type = 28;

    static ItemLibrary* sharedItemLibrary();

    // A copy of the entry at `index`; the default record outside 0..16.
    static ItemInfo getItemInfoById(int index);
    // The first entry with this id; the default record when there is none.
    static ItemInfo getItemInfoByName(const std::string& id);
    // Prices of the catalogue entries named at least once in `owned` (engine strings).
    int getTotalPurchaseAmount(const eng::Array* owned) const;

    // Sets the soldier's upgrade fields for every owned upgrade. The soldier
    // layer lies above this one, so the soldier class is a parameter.
    template <class Soldier>
    static void applyItems(Soldier* soldier);

    const std::vector<ItemInfo>& getItems() const { return items_; }

  private:
    ItemLibrary();
    std::vector<eng::Rect> itemRects_;
    std::vector<ItemInfo> items_;
};

template <class Soldier>
void ItemLibrary::applyItems(Soldier* soldier) {
    if (!soldier) return;
    auto owned = [](int index) { return ItemPurchase::isItemPurchased(getItemInfoById(index).id); };
    if (owned(0)) soldier->powerRegenFactor = 1.5f;
    if (owned(1)) soldier->healthRegenRate = 2.0f;
    if (owned(2)) soldier->powerDrainFactor = 0.8f;
    if (owned(3)) soldier->backupStarterWeapon = kGoldenEagleType;
    if (owned(4)) soldier->accuracyModifier = 0.8f;
    if (owned(5)) soldier->grenadeCapacity = 5;
    if (owned(6)) soldier->meleeDamageFactor = 1.1f;
    if (owned(7)) soldier->handgunClipBonus = 0.25f;
    if (owned(8)) soldier->rifleClipBonus = 0.25f;
    if (owned(10)) soldier->backupNadeWeapon = kGasGrenadeType;
    if (owned(11)) soldier->handgunReloadBonus = 0.3f;
    if (owned(12)) soldier->rifleReloadBonus = 0.3f;
    if (owned(14)) soldier->handgunZoomBonus = 1.0f;
    if (owned(16)) soldier->primaryStarterWeapon = kTec9Type;
}
