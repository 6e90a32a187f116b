/*
 * Lets the player pick an item from a table and buy or sell it against a points balance. Ownership
 * lives in ItemPurchase and prices in ItemLibrary; the screen itself keeps just the selected index
 * and the purchase list as it stood on entry. A touch goes through selectItem and the button
 * through onBuy, and both take lock_ and then call updateSelectedItem and updateButtons to redraw
 * from the current data. On leaving, the entry list is compared with the stored one to decide
 * whether the profile needs marking.
 */
#include "frontend/StoreLayer.h"

#include <algorithm>
#include <cstdio>

#include "PlatformClasses/ApplicationInterface.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/TableViewCell.h"
#include "engine/TextureCache.h"
#include "frontend/ProfileMarks.h"
#include "frontend/SettingsLayer.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "weapons/ItemLibrary.h"
#include "weapons/ItemPurchase.h"

namespace {

constexpr eng::Color3B kGreen{0, 255, 0};
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kRed{255, 0, 0};
constexpr uint8_t kNotOwnedOpacity = 50;

// The pattern must hold exactly one int conversion. Text beyond 63 characters would be cut off;
// the longest used here, "BATTLE POINTS: " with an 11-character number, needs 26.
std::string formatted(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

eng::Texture2D* menuSheet() {
    return eng::TextureCache::sharedTextureCache()->addImage("menuTexture.png");
}

// Falls back to an empty sprite when the sheet or the cut-out is unavailable, so tableCellAtIndex
// can place the result without a null test.
eng::Sprite* itemPicture(const ItemInfo& item) {
    eng::Texture2D* sheet = menuSheet();
    eng::Sprite* picture = sheet ? eng::Sprite::createWithTexture(sheet, item.rect) : nullptr;
    return picture ? picture : eng::Sprite::create();
}

}  // namespace

eng::Scene* StoreLayer::scene() {
    return screenkit::sceneOf(create());
}

StoreLayer* StoreLayer::create() {
    return eng::createObject<StoreLayer>();
}

// Nothing is stored, so a purchase or sale shows up at the next call: 500 points earned with 200
// spent on owned items gives 300.
int StoreLayer::balance() {
    return LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerPoints() -
           ItemLibrary::sharedItemLibrary()->getTotalPurchaseAmount(
               ItemPurchase::sharedItemPurchase()->getOwnedItems());
}

// The labels, buy button and table are required, and init fails without them, because the update
// methods use them unchecked. The description is optional and is tested wherever it is used. Both
// updates come last, when everything they write to exists.
bool StoreLayer::init() {
    if (!eng::Layer::init()) return false;
    using namespace screenkit;
    const float W = screenSize.width, H = screenSize.height;
    const float cx = W / 2, cy = H / 2;
    busy_ = false;
    addFaintBackground(this);

    balanceLabel_ = atlasLabel("BATTLE POINTS: 0", 0.4f);
    if (!balanceLabel_) return false;
    balanceLabel_->setColor(kGreen);
    balanceLabel_->setPosition(eng::Point(10, 4));
    addChild(balanceLabel_, 2);

    // Kept as a member because the button, its label and the cost line are all placed from this
    // one point.
    buyAt_ = eng::Point(W - 56, 86);
    buy_ = addButton(this, "b03_sml.png", buyAt_, eng::MenuItem::bind(this, &StoreLayer::onBuy));
    buyLabel_ = atlasLabel("EQUIP", kCaptionScale);
    costLabel_ = atlasLabel("COST:", 0.35f);
    if (!buy_.item || !buyLabel_ || !costLabel_) return false;
    buyLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    buyLabel_->setPosition(buyAt_);
    addChild(buyLabel_, 2);
    costLabel_->setPosition(buyAt_ + eng::Point(-20 - captionWidth("COST:", kCaptionScale) / 2, 37));
    addChild(costLabel_, 2);
    addButton(this, "b03_sml.png", eng::Point(W - 56, 41), eng::MenuItem::bind(this, &StoreLayer::onBack));
    addCaption(this, "DONE", eng::Point(W - 56, 41));

    const float panelX = cx + W / 4 - 20;
    picture_ = eng::Sprite::createWithTexture(menuSheet());
    // An empty sprite stands in for a missing sheet, so picture_ is never left null for
    // updateSelectedItem.
    if (!picture_) picture_ = eng::Sprite::create();
    picture_->setPosition(eng::Point(panelX, H - 86));
    addChild(picture_, 2);
    nameLabel_ = atlasLabel("ITEM NAME", 0.5f);
    if (!nameLabel_) return false;
    nameLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    nameLabel_->setPosition(eng::Point(panelX, H - 128));
    addChild(nameLabel_, 2);
    description_ = eng::LabelTTF::create("", "Helvetica", 32, eng::Size(550, 200), eng::TextHAlignment::Left);
    if (description_) {
        description_->setScale(0.45f);
        description_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        description_->setPosition(eng::Point(panelX, H - 185));
        addChild(description_, 2);
    }

    // This layer is the table's data source; with cells 55 high, the 210 high view shows a little
    // under four rows at a time.
    table_ = eng::TableView::create(this, eng::Size(55, 210));
    if (!table_) return false;
    table_->setDirection(eng::ScrollViewDirection::Vertical);
    table_->setPosition(eng::Point(95, cy - 100));
    table_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    table_->setTableDelegate(this);
    addChild(table_, 1);
    table_->reloadData();

    // Snapshot of the purchase list on entry. onBack compares against it, so it has to be taken
    // before the player can buy or sell.
    startList_ = StoredSettings::getString(settings::kCachedPurchasedItems);
    ApplicationInterface::createAdBanner();
    updateSelectedItem();
    updateButtons();
    return true;
}

unsigned int StoreLayer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(ItemLibrary::kItemCount);
}

// The row number doubles as the item id, so the catalogue's ids must run from 0 to kItemCount - 1
// without gaps.
eng::TableViewCell* StoreLayer::tableCellAtIndex(eng::TableView* table, unsigned int row) {
    eng::TableViewCell* cell = table->dequeueCell();
    // The tag records the row a cell was built for. A recycled cell with another row's tag carries
    // the wrong picture, so it is dropped and a new one is built.
    if (cell && cell->getTag() == static_cast<int>(row)) return cell;
    cell = eng::TableViewCell::create();
    cell->setTag(static_cast<int>(row));
    const ItemInfo item = ItemLibrary::getItemInfoById(static_cast<int>(row));
    const eng::Point centre(55.0f / 2, 55.0f / 2);
    eng::Sprite* background = screenkit::frameSprite("itemBackground.png");
    background->setPosition(centre);
    background->setScale(0.56f);
    // Items not owned get a dimmed background; the picture in front keeps its full opacity.
    if (!ItemPurchase::isItemPurchased(item.id)) background->setOpacity(kNotOwnedOpacity);
    cell->addChild(background);
    eng::Sprite* picture = itemPicture(item);
    picture->setPosition(centre);
    cell->addChild(picture);
    return cell;
}

void StoreLayer::updateSelectedItem() {
    const ItemInfo item = ItemLibrary::getItemInfoById(selected_);
    if (eng::Texture2D* sheet = menuSheet()) {
        picture_->setTexture(sheet);
        picture_->setTextureRect(item.rect);
    }
    nameLabel_->setString(item.title);
    if (description_) description_->setString(item.description);
    costLabel_->setString(ItemPurchase::isItemPurchased(item.id) ? "PURCHASED"
                                                                 : formatted("COST: %d", item.price));
}

// Has three outcomes. An owned item can be sold whatever the balance is; one not owned can be
// bought if the points reach its price; otherwise the button is hidden and the red text takes its
// place. With 120 points and a price of 200 the third case applies, unless the item is already
// owned.
void StoreLayer::updateButtons() {
    const int points = balance();
    balanceLabel_->setString(formatted("BATTLE POINTS: %d", points));
    const ItemInfo item = ItemLibrary::getItemInfoById(selected_);
    // A negative balance counts as 0, so an item priced 0 stays available even at -50.
    const bool affordable = std::max(0, points) >= item.price;
    const bool owned = ItemPurchase::isItemPurchased(item.id);
    if (affordable || owned) {
        buyLabel_->setColor(kWhite);
        buyLabel_->setString(owned ? "SELL" : "EQUIP");
        // Centres the label again, since the red message below moves its anchor.
        buyLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    } else {
        buyLabel_->setString("MORE POINTS NEEDED");
        buyLabel_->setColor(kRed);
        // Mostly to the left of the button's place.
        buyLabel_->setAnchorPoint(eng::Point(0.8f, 0.4f));
    }
    buy_.item->setVisible(affordable || owned);
    // Disabled as well as hidden, because onBuy checks the enabled state and not the visibility.
    buy_.item->setEnabled(affordable || owned);
}

// The index is used as an item id and must be a valid one. lock_ is a plain std::mutex that one
// thread may not lock twice, so the two update methods must not take it and onBuy must not call
// this method.
void StoreLayer::selectItem(int index) {
    std::lock_guard<std::mutex> hold(lock_);
    selected_ = index;
    screenkit::playSound(screenkit::kRefusalSound);
    updateSelectedItem();
    updateButtons();
}

void StoreLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (cell) selectItem(static_cast<int>(cell->getIdx()));
}

// One button serves both directions, chosen by current ownership. With 300 points and an item
// costing 200, a first press leaves 100 and a second brings back 300.
void StoreLayer::onBuy(eng::Ref*) {
    std::lock_guard<std::mutex> hold(lock_);
    // Tested under the lock, so the state read here is the one left by the last completed update.
    if (!buy_.item->isEnabled()) return;
    const ItemInfo item = ItemLibrary::getItemInfoById(selected_);
    if (ItemPurchase::isItemPurchased(item.id))
        ItemPurchase::sellItem(item.id);
    else
        ItemPurchase::purchaseItem(item.id);
    updateButtons();
    updateSelectedItem();
    screenkit::playSound(screenkit::kButtonSound);
    // The scroll position is saved across the reload and restored without animation, so the list
    // does not jump under the player's finger.
    const eng::Point offset = table_->getContentOffset();
    table_->reloadData();
    table_->setContentOffset(offset, false);
}

void StoreLayer::onBack(eng::Ref*) {
    if (busy_) return;
    busy_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    // Compares the lists' text, so a visit that ends with the same stored text as it began marks
    // nothing.
    if (StoredSettings::getString(settings::kCachedPurchasedItems) != startList_)
        ProfileMarks::mark(ProfilePart::StoreItems);
    screenkit::leaveTo(SettingsLayer::scene(), screenkit::Move::Back);
}
