/*
 * Follows a store upgrade from its catalogue record, through the stored list of bought ids, to the
 * soldier's fields it changes. Ownership lives in two places, the comma-separated text in the user
 * defaults and the list ItemPurchase loads from it, and both are shared by all tests here. The
 * fixture therefore writes the text and reloads the list together, and starts and ends each test
 * with nothing owned. The two catalogue tests only read records and need no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "soldier/SoldierHostController.h"
#include "weapons/ItemLibrary.h"
#include "weapons/ItemPurchase.h"

using soldiertest::SoldierWorld;

namespace {

class OwnedUpgrades : public ::testing::Test {
  protected:
    void SetUp() override { own(""); }
    void TearDown() override { own(""); }

    // Writing the text alone would leave the loaded list as it was, so the reload has to follow.
    static void own(const std::string& stored) {
        eng::UserDefault::sharedUserDefault()->setStringForKey("CachedPurchasedItems", stored);
        ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    }
    static std::string stored() {
        // The fallback "?" tells a missing key from a stored empty text.
        return eng::UserDefault::sharedUserDefault()->getStringForKey("CachedPurchasedItems", "?");
    }
    static std::vector<std::string> ownedIds() {
        std::vector<std::string> ids;
        for (eng::Ref* object : *ItemPurchase::sharedItemPurchase()->getOwnedItems())
            ids.push_back(static_cast<eng::String*>(object)->getString());
        return ids;
    }
    // The sum of the catalogue prices of what is owned now, with repeated ids counted once.
    static int total() {
        return ItemLibrary::sharedItemLibrary()->getTotalPurchaseAmount(
            ItemPurchase::sharedItemPurchase()->getOwnedItems());
    }
};

TEST(UpgradeCatalogue, EntriesKeepTheirIdsPricesAndTitles) {
    struct Row {
        int index;
        const char* id;
        const char* title;
        int price;
    };
    const Row rows[] = {
        {0, "boostrecharge", "BOOST REGEN", 1250},
        {1, "healthrecharge", "HEALTH REGEN", 1000},
        {2, "boostincrease", "BOOST INCREASE", 2000},
        {3, "gdeagle", "GOLDEN EAGLE", 250},
        {4, "accuracy", "INCREASE ACCURACY", 2000},
        {5, "grenade1", "GRENADE +1", 1000},
        {6, "meleeplus", "MELEE +10", 800},
        {7, "pistolclip", "HANDGUN CLIP EXTENDER", 1250},
        {8, "rifleclip", "RIFLE CLIP EXTENDER", 1500},
        {9, "lasersight", "LASER SIGHT", 1000},
        {10, "gasnade", "GAS GRENADE", 500},
        {11, "pistolreload", "FASTER RELOAD", 1000},
        {12, "riflereload", "FASTER RELOAD", 1500},
        {13, "maskpack1", "MASK PACK 1", 500},
        {14, "zoom1X", "PISTOL SCOPE", 1000},
        {15, "rangefinder", "RANGE FINDER", 1000},
        {16, "tec9", "TEC-9", 3000},
    };
    // A catalogue of another length stops the test here, so an added item needs its own row above.
    ASSERT_EQ(ItemLibrary::sharedItemLibrary()->getItems().size(), std::size(rows));
    for (const Row& row : rows) {
        // Despite its name, this lookup takes the position in the catalogue. The text id goes to
        // getItemInfoByName, which must lead to the same record.
        const ItemInfo info = ItemLibrary::getItemInfoById(row.index);
        EXPECT_EQ(info.id, row.id) << row.index;
        EXPECT_EQ(info.title, row.title) << row.index;
        EXPECT_EQ(info.price, row.price) << row.index;
        EXPECT_EQ(info.texture, "menuTexture.png");
        EXPECT_EQ(ItemLibrary::getItemInfoByName(row.id).price, row.price);
    }
    EXPECT_EQ(ItemLibrary::getItemInfoById(9).description, "Add a laser sight to pistols and rifles");
}

TEST(UpgradeCatalogue, UnknownIndicesAndIdsGiveTheDefaultRecord) {
    // One below the first index, one past the last (16), and one far outside.
    for (int index : {-1, 17, 1000}) {
        const ItemInfo info = ItemLibrary::getItemInfoById(index);
        EXPECT_TRUE(info.id.empty()) << index;
        EXPECT_EQ(info.price, 0) << index;
    }
    const ItemInfo info = ItemLibrary::getItemInfoByName("jetpack9000");
    EXPECT_TRUE(info.id.empty());
    EXPECT_EQ(info.price, 0);
    EXPECT_EQ(info.rect.size.width, 0);
}

TEST_F(OwnedUpgrades, BuyingStoresEachIdWithACommaAndSellingGivesThePointsBack) {
    ItemPurchase::purchaseItem("gasnade");
    ItemPurchase::purchaseItem("tec9");
    EXPECT_EQ(stored(), "gasnade,tec9,");
    // 500 for the gas grenade and 3000 for the TEC-9. The sale below takes the 3000 off again.
    EXPECT_EQ(total(), 3500);
    ItemPurchase::sellItem("tec9");
    EXPECT_EQ(stored(), "gasnade,");
    EXPECT_EQ(total(), 500);
    EXPECT_FALSE(ItemPurchase::isItemPurchased("tec9"));
    EXPECT_TRUE(ItemPurchase::isItemPurchased("gasnade"));
    ItemPurchase::sellItem("tec9");  // not owned: nothing changes
    EXPECT_EQ(stored(), "gasnade,");
}

TEST_F(OwnedUpgrades, StoredTextRoundTripsWithoutEmptyPieces) {
    // Leading, doubled and trailing commas must not produce empty ids.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"tec9,", {"tec9"}},
        {",,gasnade,,tec9", {"gasnade", "tec9"}},
        {",lasersight,", {"lasersight"}},
    };
    for (const auto& [text, ids] : cases) {
        own(text);
        EXPECT_EQ(ownedIds(), ids) << text;
        // Writing the list back gives the regular form with one comma after each id:
        // ",,gasnade,,tec9" becomes "gasnade,tec9,".
        ItemPurchase::sharedItemPurchase()->rebuildAndCachePurchases();
        std::string expected;
        for (const std::string& id : ids) expected += id + ",";
        EXPECT_EQ(stored(), expected) << text;
    }
}

TEST_F(OwnedUpgrades, DuplicatesCountOnceAndOneSaleRemovesOneCopy) {
    ItemPurchase::purchaseItem("accuracy");
    ItemPurchase::purchaseItem("accuracy");
    EXPECT_EQ(stored(), "accuracy,accuracy,");
    // Both copies are stored, yet the price of 2000 enters the total once. After one sale a copy
    // is left, so the item is still owned and the total stays the same.
    EXPECT_EQ(total(), 2000);
    ItemPurchase::sellItem("accuracy");
    EXPECT_TRUE(ItemPurchase::isItemPurchased("accuracy"));
    EXPECT_EQ(total(), 2000);
}

TEST_F(OwnedUpgrades, WholeIdsOnly) {
    // Both stored ids are only the beginnings of real ones, so a search for part of the text would
    // give wrong answers. The list itself may hold an id the catalogue doesn't know, and "tec"
    // then counts as owned.
    own("laser,tec,");
    EXPECT_FALSE(ItemPurchase::isItemPurchased("lasersight"));
    EXPECT_FALSE(ItemPurchase::isItemPurchased("tec9"));
    EXPECT_FALSE(ItemPurchase::isItemPurchased(""));
    EXPECT_TRUE(ItemPurchase::isItemPurchased("tec"));
}

TEST_F(OwnedUpgrades, OwnedUpgradesSetTheSoldiersFields) {
    // All 17 catalogue ids at once, which also shows that no upgrade undoes the field of another.
    own("boostrecharge,healthrecharge,boostincrease,gdeagle,accuracy,grenade1,meleeplus,pistolclip,"
        "rifleclip,lasersight,gasnade,pistolreload,riflereload,maskpack1,zoom1X,rangefinder,tec9,");
    SoldierWorld world;
    SoldierHostController* s = world.soldier();
    // Owning an item changes nothing on a soldier until this call copies the effects into its
    // fields.
    ItemLibrary::applyItems(s);
    EXPECT_FLOAT_EQ(s->powerRegenFactor, 1.5f);
    EXPECT_FLOAT_EQ(s->healthRegenRate, 2.0f);
    EXPECT_FLOAT_EQ(s->powerDrainFactor, 0.8f);
    EXPECT_EQ(s->backupStarterWeapon, 18);
    EXPECT_FLOAT_EQ(s->accuracyModifier, 0.8f);
    // One more than the default of 4.
    EXPECT_EQ(s->grenadeCapacity, 5);
    EXPECT_FLOAT_EQ(s->meleeDamageFactor, 1.1f);
    EXPECT_FLOAT_EQ(s->handgunClipBonus, 0.25f);
    EXPECT_FLOAT_EQ(s->rifleClipBonus, 0.25f);
    EXPECT_EQ(s->backupNadeWeapon, 20);
    EXPECT_FLOAT_EQ(s->handgunReloadBonus, 0.3f);
    EXPECT_FLOAT_EQ(s->rifleReloadBonus, 0.3f);
    EXPECT_FLOAT_EQ(s->handgunZoomBonus, 1.0f);
    EXPECT_EQ(s->primaryStarterWeapon, 28);
}

TEST_F(OwnedUpgrades, NothingOwnedOrUnknownIdsKeepTheDefaults) {
    // The second text has ids the catalogue lacks. They load as owned, but cost nothing and have
    // no effect.
    for (const char* text : {"", "jetpack9000,superjump,"}) {
        own(text);
        // A new soldier for each text, so fields changed in one round can't show up in the next.
        SoldierWorld world;
        SoldierHostController* s = world.soldier();
        ItemLibrary::applyItems(s);
        EXPECT_EQ(total(), 0) << text;
        EXPECT_FLOAT_EQ(s->powerRegenFactor, 1.0f);
        EXPECT_FLOAT_EQ(s->healthRegenRate, 1.0f);
        EXPECT_FLOAT_EQ(s->powerDrainFactor, 1.0f);
        EXPECT_EQ(s->backupStarterWeapon, 3);
        EXPECT_FLOAT_EQ(s->accuracyModifier, 1.0f);
        EXPECT_EQ(s->grenadeCapacity, 4);
        EXPECT_FLOAT_EQ(s->meleeDamageFactor, 1.0f);
        EXPECT_EQ(s->backupNadeWeapon, -1);
        EXPECT_FLOAT_EQ(s->handgunZoomBonus, 0.0f);
        EXPECT_EQ(s->primaryStarterWeapon, -1);
    }
}

}  // namespace
