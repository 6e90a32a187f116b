// The profile screen (the skin cycle, the name, the rank figures, what each
// way out stores and marks) and the battle-point shop (balance, buy, sell,
// refusals and the mark on DONE).
#include "SettingsFixture.h"
#include "engine/EditBox.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/TableViewCell.h"
#include "frontend/AvatarLayer.h"
#include "frontend/CustomAvatarLayer.h"
#include "frontend/SettingsLayer.h"
#include "frontend/StoreLayer.h"
#include "shell/StoredSettings.h"
#include "weapons/ItemLibrary.h"

namespace {

// Drives the profile screen and the shop through their handlers, then checks labels, stored
// settings and upload marks. Both screens work on shared state: playerSkin, the stored name, the
// local leaderboard scores and the list of purchased items. The shop's balance is derived, being
// the points earned less the price of each owned item, so buying or selling changes only the list.
// Marks depend on what differs on leaving, not on how many buttons were pressed.
class ProfileAndStoreTest : public SettingsScreens {
  protected:
    AvatarLayer* openProfile() {
        show(AvatarLayer::scene());
        return screen<AvatarLayer>();
    }
    StoreLayer* openShop(int pointsEarned) {
        // Sets the total ever earned, not the balance; what the owned items cost is taken off it.
        LeaderBoardBridge::sharedLeaderBoardBridge()->setLocalScore(kLeaderboardPoints, pointsEarned);
        show(StoreLayer::scene());
        return screen<StoreLayer>();
    }
    // Finds the row by id, since the position in the library is also the index the shop's table
    // uses. An unknown id gives -1, which the callers do not expect.
    static int indexOf(const std::string& id) {
        for (int i = 0; i < ItemLibrary::kItemCount; ++i)
            if (ItemLibrary::getItemInfoById(i).id == id) return i;
        return -1;
    }
};

TEST_F(ProfileAndStoreTest, TheArrowsCycleTheSkinsTheInstalledAppsUnlock) {
    // The missing numbers 7, 11 and 13 to 16 are the locked skins. Once unlocked they are appended
    // at the end, not sorted in, so positions in the list and skin numbers differ.
    const std::vector<int> base = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 17};
    EXPECT_EQ(AvatarLayer::skinList(), base);
    KV_INSTALLED = WLT_INSTALLED = PQ_INSTALLED = true;
    std::vector<int> all = base;
    all.insert(all.end(), {7, 11, 13, 14, 15, 16});
    EXPECT_EQ(AvatarLayer::skinList(), all);
    // Reset before the screen opens, so the cycle below runs over the base list only.
    KV_INSTALLED = WLT_INSTALLED = PQ_INSTALLED = false;

    AvatarLayer* profile = openProfile();
    std::vector<int> seen;
    // Twelve presses for twelve skins: the last one wraps from 17 to 0, which is where the cycle
    // began.
    for (size_t i = 0; i < base.size(); ++i) {
        profile->onNextVisual(nullptr);
        seen.push_back(playerSkin);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 17, 0}));
    profile->onPrevVisual(nullptr);
    EXPECT_EQ(playerSkin, 17);
    // Forward and back to the start marks nothing.
    profile->onNextVisual(nullptr);
    profile->onDone(nullptr);
    // A second press while leaving has no further effect.
    profile->onDone(nullptr);
    EXPECT_TRUE(marked().empty());
    settle();
    EXPECT_TRUE(screen<SettingsLayer>());
}

TEST_F(ProfileAndStoreTest, LeavingStoresNameAndSkinAndMarksWhatChanged) {
    StoredSettings::setString(settings::kPlayerName, "Ace");
    AvatarLayer* profile = openProfile();
    profile->onNextVisual(nullptr);
    profile->onNextVisual(nullptr);
    profile->onPlayerName(nullptr);
    eng::EditBox* box = profile->getNameBox();
    ASSERT_TRUE(box->isEditing());
    // Three deletions empty "Ace". The label follows while editing, and the default name comes in
    // only when return is pressed on an empty text.
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();
    EXPECT_EQ(profile->getNameLabel()->getString(), "");
    box->pressReturn();
    EXPECT_EQ(profile->getName(), "NOOBIE");
    profile->onPlayerName(nullptr);
    // Seventeen letters go in and the box keeps sixteen. No NOOBIE stands before them, so the
    // default name was not put into the box as text.
    box->insertText("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(box->getText(), "ABCDEFGHIJKLMNOP");
    box->pressReturn();
    profile->onCustom(nullptr);
    // CUSTOM was pressed first and has already stored and left, so this press must not redirect to
    // the settings screen.
    profile->onDone(nullptr);
    EXPECT_EQ(StoredSettings::getString(settings::kPlayerName), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), 2);
    // Mark 1 belongs to the skin, now 2 after two presses, and mark 2 to the name.
    EXPECT_EQ(marked(), (std::vector<int>{1, 2}));
    settle();
    EXPECT_TRUE(screen<CustomAvatarLayer>());

    // A name differing in letter case counts as changed.
    clearMarks();
    StoredSettings::setString(settings::kPlayerName, "ace");
    profile = openProfile();
    profile->onPlayerName(nullptr);
    profile->getNameBox()->setText("ACE");
    profile->getNameBox()->pressReturn();
    profile->onDone(nullptr);
    // The skin was not touched this time, so only the name's mark appears.
    EXPECT_EQ(marked(), std::vector<int>{2});
}

TEST_F(ProfileAndStoreTest, StoredNamesAndSkinsOutsideTheirRangeAreReadSafely) {
    // The second name has 19 characters, more than the 16 the box accepts, and is replaced by the
    // default instead of being cut. A locked skin stays in playerSkin while the position falls to
    // 0; a skin out of range is itself set to 0.
    const struct {
        std::string storedName;
        int skin;
        std::string name;
        int position;
        int skinAfter;
    } cases[] = {
        {"", 3, "NOOBIE", 3, 3},
        {"A NAME OF SEVENTEEN", 7, "NOOBIE", 0, 7},  // skin 7 locked: a valid position all the same
        {"Ok", 99, "Ok", 0, 0},                      // outside 0..17: the custom avatar
        {"Ok", -4, "Ok", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedName + " " + std::to_string(c.skin));
        StoredSettings::setString(settings::kPlayerName, c.storedName);
        playerSkin = c.skin;
        AvatarLayer* profile = openProfile();
        EXPECT_EQ(profile->getName(), c.name);
        EXPECT_EQ(profile->getPosition(), c.position);
        EXPECT_EQ(playerSkin, c.skinAfter);
        profile->onNextVisual(nullptr);
        // The step goes by position, not by skin number: from locked skin 7 at position 0 the next
        // is entry 1, skin 1.
        EXPECT_EQ(playerSkin, profile->getSkinList()[static_cast<size_t>(c.position) + 1]);
    }
}

TEST_F(ProfileAndStoreTest, RankProgressNeverGoesNegative) {
    // With 150 points rank 1 has been reached at 100, so 50 of the 400 points to the next rank are
    // done, a fraction of 0.125. At rank 20 nothing more is needed and the fraction is set to 1
    // instead of dividing by zero, while done keeps counting. Negative experience reads as 0.
    const struct {
        int exp;
        int rank, done, needed;
        float fraction;
    } cases[] = {
        {0, 0, 0, 100, 0},     {150, 1, 50, 400, 0.125f},  {99999, 19, 49999, 50000, 0.99998f},
        {100000, 20, 0, 0, 1}, {250000, 20, 150000, 0, 1}, {-50, 0, 0, 100, 0},
    };
    for (const auto& c : cases) {
        const AvatarLayer::Progress p = AvatarLayer::progressFor(c.exp);
        EXPECT_EQ(p.rank, c.rank) << c.exp;
        EXPECT_EQ(p.done, c.done) << c.exp;
        EXPECT_EQ(p.needed, c.needed) << c.exp;
        EXPECT_NEAR(p.fraction, c.fraction, 1e-4) << c.exp;
    }
    LeaderBoardBridge::sharedLeaderBoardBridge()->setLocalScore(kLeaderboardExperienceEarned, 150);
    EXPECT_EQ(openProfile()->getProgressLabel()->getString(), "50/400");
    LeaderBoardBridge::sharedLeaderBoardBridge()->setLocalScore(kLeaderboardExperienceEarned, 120000);
    AvatarLayer* top = openProfile();
    EXPECT_EQ(top->getProgressLabel()->getString(), "MAX");
    // 70 is the bar's scale at a fraction of 1.
    EXPECT_FLOAT_EQ(top->getProgressBar()->getScaleX(), 70);
}

TEST_F(ProfileAndStoreTest, ThePreviewUsesTheProfileAsItsWorldLayerOnlyWhileItLives) {
    AvatarLayer* profile = openProfile();
    EXPECT_EQ(worldLayer, profile);
    profile->onDone(nullptr);
    // The profile lives on until the screen change has finished; after that the global must not
    // point to it.
    settle();
    EXPECT_EQ(worldLayer, nullptr);
}

TEST_F(ProfileAndStoreTest, BuyingAndSellingMoveTheBalanceByThePrice) {
    // Exactly the price of the item, so this also checks that a balance equal to the cost is
    // enough.
    StoreLayer* shop = openShop(3000);
    const int tec9 = indexOf("tec9");
    shop->selectItem(tec9);
    EXPECT_EQ(shop->getBalanceLabel()->getString(), "BATTLE POINTS: 3000");
    EXPECT_EQ(shop->getBuyLabel()->getString(), "EQUIP");
    EXPECT_EQ(shop->getCostLabel()->getString(), "COST: 3000");
    // Buying redraws the list, and the scroll position must survive that.
    const eng::Point offset = shop->getTable()->getContentOffset();
    shop->onBuy(nullptr);
    EXPECT_EQ(shop->getBalanceLabel()->getString(), "BATTLE POINTS: 0");
    EXPECT_EQ(shop->getBuyLabel()->getString(), "SELL");
    EXPECT_EQ(shop->getCostLabel()->getString(), "PURCHASED");
    // Each id is followed by a comma, the last one included.
    EXPECT_EQ(StoredSettings::getString(settings::kCachedPurchasedItems), "tec9,");
    EXPECT_EQ(shop->getTable()->getContentOffset(), offset);
    EXPECT_TRUE(ItemPurchase::isItemPurchased("tec9"));
    // Another item now needs more points: refused, and a press does nothing.
    shop->selectItem(indexOf("gdeagle"));
    EXPECT_EQ(shop->getBuyLabel()->getString(), "MORE POINTS NEEDED");
    EXPECT_EQ(shop->getBuyLabel()->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_FALSE(shop->getBuyButton()->isVisible());
    // The button is hidden, but the handler is called directly and has to refuse by itself.
    shop->onBuy(nullptr);
    EXPECT_FALSE(ItemPurchase::isItemPurchased("gdeagle"));
    shop->selectItem(tec9);
    // The same handler sells when the selected item is owned, and the full price comes back.
    shop->onBuy(nullptr);
    EXPECT_EQ(shop->getBalanceLabel()->getString(), "BATTLE POINTS: 3000");
    // Bought and sold again before DONE: nothing to upload.
    shop->onBack(nullptr);
    shop->onBack(nullptr);
    EXPECT_TRUE(marked().empty());
    settle();
    EXPECT_TRUE(screen<SettingsLayer>());
}

TEST_F(ProfileAndStoreTest, OwnedItemsSellAtANegativeBalanceAndCountOnce) {
    // Points won elsewhere were spent: the owned list costs more than was earned.
    StoredSettings::setString(settings::kCachedPurchasedItems, "accuracy,accuracy,grenade1,");
    // The setting is only text until it is loaded into the purchase list that the shop reads.
    ItemPurchase::sharedItemPurchase()->loadPurchasesFromCache();
    StoreLayer* shop = openShop(1500);
    // The two different items cost 3000 together. The repeated id is charged once, which gives
    // -1500.
    EXPECT_EQ(StoreLayer::balance(), 1500 - 2000 - 1000);
    shop->selectItem(indexOf("accuracy"));
    EXPECT_EQ(shop->getBuyLabel()->getString(), "SELL");
    EXPECT_TRUE(shop->getBuyButton()->isEnabled());
    // Selling needs no points, so it works below zero. It removes a single copy, and the balance
    // stays at -1500 because the other copy still counts.
    shop->onBuy(nullptr);
    // One copy left: still owned, still counted once.
    EXPECT_TRUE(ItemPurchase::isItemPurchased("accuracy"));
    EXPECT_EQ(StoreLayer::balance(), -1500);
    EXPECT_EQ(StoredSettings::getString(settings::kCachedPurchasedItems), "accuracy,grenade1,");
    shop->onBack(nullptr);
    // The owned list differs from the one the shop opened with, so the purchases are marked
    // although the balance did not move.
    EXPECT_EQ(marked(), std::vector<int>{3});
}

TEST_F(ProfileAndStoreTest, OwnedCellsAreOpaqueAndTouchesSelect) {
    StoreLayer* shop = openShop(5000);
    const int mask = indexOf("maskpack1");
    shop->selectItem(mask);
    shop->onBuy(nullptr);
    eng::TableViewCell* cell = shop->tableCellAtIndex(shop->getTable(), static_cast<unsigned>(mask));
    ASSERT_TRUE(cell && cell->getChildren());
    // The first child shows ownership by its opacity: 255 when owned, 50 when not.
    EXPECT_EQ(static_cast<eng::Node*>(cell->getChildren()->objectAtIndex(0))->getOpacity(), 255);
    eng::TableViewCell* other = shop->tableCellAtIndex(shop->getTable(), 0);
    // The cell was requested directly and not through the table, so its index is set by hand
    // before the touch handler gets it.
    other->setIdx(0);
    EXPECT_EQ(static_cast<eng::Node*>(other->getChildren()->objectAtIndex(0))->getOpacity(), 50);
    shop->tableCellTouched(shop->getTable(), other);
    EXPECT_EQ(shop->getSelectedItem(), 0);
    EXPECT_EQ(shop->getNameLabel()->getString(), "BOOST REGEN");
}

}  // namespace
