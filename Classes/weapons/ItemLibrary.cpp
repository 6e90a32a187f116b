/*
 * Turns a constant table into ItemInfo records and answers lookups by index, by id and by the
 * summed price of owned upgrades. The static lookups reach the records through the shared
 * instance, so whichever call comes first builds the catalogue. Picture rectangles are read from
 * the sprite frame cache once, during that build, so the menu sheet has to be loaded before it; a
 * later load leaves the zero rectangles in place.
 */
#include "weapons/ItemLibrary.h"

#include <algorithm>

#include "engine/SpriteFrameCache.h"
#include "engine/String.h"

namespace {

// A row's position is the item's index, and applyItems tests fixed indices: row 10 is "gasnade"
// and sets backupNadeWeapon. Moving a row therefore hands out a different upgrade. A missing row
// would still compile but leave null pointers, from which no std::string may be built.
struct CatalogueEntry {
    // Written to the player's comma-separated purchase list, so it must contain no comma, and
    // renaming it orphans purchases already stored.
    const char* id;
    const char* title;
    int price;
    const char* frame;
    const char* description;
};

// Note the pictures of 7, 8 and 9: the sheet numbers them differently.
constexpr CatalogueEntry kCatalogue[ItemLibrary::kItemCount] = {
    {"boostrecharge", "BOOST REGEN", 1250, "item1.png", "15% faster booster recharge"},
    {"healthrecharge", "HEALTH REGEN", 1000, "item2.png", "2X faster health recharge"},
    {"boostincrease", "BOOST INCREASE", 2000, "item3.png", "Increase boost duration by 20%"},
    {"gdeagle", "GOLDEN EAGLE", 250, "item4.png", "Spawn with a silenced golden desert eagle side arm"},
    {"accuracy", "INCREASE ACCURACY", 2000, "item5.png",
     "Increase accuracy on all bullet firing weapons by 20%"},
    {"grenade1", "GRENADE +1", 1000, "item6.png", "Carry one extra grenade"},
    {"meleeplus", "MELEE +10", 800, "item7.png", "Increase melee attack damage by 10 damage points"},
    {"pistolclip", "HANDGUN CLIP EXTENDER", 1250, "item9.png",
     "Increase clip size for the uzi and desert eagle by 25%"},
    {"rifleclip", "RIFLE CLIP EXTENDER", 1500, "item10.png",
     "Increase clip size for the m4, m14 and ak47 by 25%"},
    {"lasersight", "LASER SIGHT", 1000, "item8.png", "Add a laser sight to pistols and rifles"},
    {"gasnade", "GAS GRENADE", 500, "item11.png", "Add a gas grenade to your starting weapons"},
    {"pistolreload", "FASTER RELOAD", 1000, "item12.png",
     "Reduce reload time for the uzi, desert eagle and magnum by 30%"},
    {"riflereload", "FASTER RELOAD", 1500, "item13.png",
     "Reduce reload time for the m4, m14 and ak47 by 30%"},
    {"maskpack1", "MASK PACK 1", 500, "item14.png",
     "Unlocks mask pack 1 in the hats and glasses section of the avatar editor"},
    {"zoom1X", "PISTOL SCOPE", 1000, "item15.png", "Increase zoom on pistols by a factor of 1X"},
    {"rangefinder", "RANGE FINDER", 1000, "item16.png",
     "Position indicator arrow size will reflect distance from enemy"},
    {"tec9", "TEC-9", 3000, "item17.png", "Spawn with a Tec-9 primary weapon"},
};

}  // namespace

ItemLibrary* ItemLibrary::sharedItemLibrary() {
    // Made on first use, freed at exit.
    static ItemLibrary library;
    return &library;
}

ItemLibrary::ItemLibrary() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // This pass adds one rectangle per row, also when the frame is absent, so that itemRects_[i]
    // below belongs to row i.
    for (const CatalogueEntry& entry : kCatalogue) {
        // Without the menu sheet (a headless run) the picture is the zero rectangle.
        eng::Rect rect;
        if (frames->hasSpriteFrame(entry.frame)) rect = frames->spriteFrameByName(entry.frame)->getRect();
        itemRects_.push_back(rect);
    }
    for (int i = 0; i < kItemCount; ++i) {
        const CatalogueEntry& entry = kCatalogue[i];
        items_.push_back(ItemInfo{entry.id, entry.description, entry.title, entry.price, "menuTexture.png",
                                  itemRects_[static_cast<size_t>(i)]});
    }
}

ItemInfo ItemLibrary::getItemInfoById(int index) {
    const std::vector<ItemInfo>& items = sharedItemLibrary()->items_;
    if (index < 0 || index >= static_cast<int>(items.size())) return ItemInfo{};
    return items[static_cast<size_t>(index)];
}

ItemInfo ItemLibrary::getItemInfoByName(const std::string& id) {
    for (const ItemInfo& info : sharedItemLibrary()->items_)
        if (info.id == id) return info;
    return ItemInfo{};
}

// Walks the catalogue rather than the owned list, so duplicates and unknown ids add nothing:
// "grenade1", "grenade1" and "tec9" give 1000 + 3000 = 4000. A null list costs 0.
int ItemLibrary::getTotalPurchaseAmount(const eng::Array* owned) const {
    if (!owned) return 0;
    int total = 0;
    for (const ItemInfo& info : items_) {
        const bool named = std::any_of(owned->begin(), owned->end(), [&](eng::Ref* object) {
            // An object that is not an engine string casts to null and is passed over.
            const auto* text = dynamic_cast<const eng::String*>(object);
            return text && text->getString() == info.id;
        });
        if (named) total += info.price;
    }
    return total;
}
