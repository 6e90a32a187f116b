/*
 * Runs the friend dialog around a list of rows, a selected index and a table that draws them. The
 * rows come from the network manager's friend list through loadData, at the start and again after
 * each change in the name field. The table asks for cells on demand and reads the rows by index,
 * so the rows must be replaced before the table reloads. A touch moves the selection, and a button
 * turns it into a player id and closes the prompt.
 */
#include "account/FriendPicker.h"

#include <utility>

#include "account/FriendRow.h"
#include "engine/Array.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/Helpers.h"
#include "shell/ScreenKit.h"

namespace {

const eng::Color3B kPicked{150, 255, 150};
const eng::Color3B kWhite{255, 255, 255};
constexpr int kRowTag = 1;

}  // namespace

FriendPicker* FriendPicker::showInputPrompt(const std::string& title, const std::string&, Callback callback,
                                            eng::Array* captions, const std::string&, eng::Ref* target) {
    FriendPicker* picker = eng::createObject<FriendPicker>();
    if (!picker || !picker->initPrompt(title, "", target, std::move(callback), eng::Size(300, 300)))
        return nullptr;
    picker->build(captions);
    return picker;
}

// The table calls back into the picker as source and delegate. Both links are cut here because the
// table, a child, is released later, in the base destructors, when the picker's own part is gone.
FriendPicker::~FriendPicker() {
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setTableDelegate(nullptr);
    }
}

void FriendPicker::build(eng::Array* captions) {
    // initPrompt puts the title 95 above the centre, where the name field goes here, so the title
    // is made smaller and moved up.
    if (eng::LabelTTF* title = getTitleLabel()) {
        title->setFontSize(24);
        title->setPosition(centre() + eng::Point(0, 120));
    }
    nameField_ = makeEditBox(eng::Size(275, 20), eng::Point(0, 95), kNameMaxLength,
                             eng::EditBoxInputMode::EmailAddress, eng::EditBoxInputFlag::InitialCapsSentence,
                             ">>PLAYER NAME");
    if (nameField_) addChild(nameField_, 1);

    table_ = eng::TableView::create(this, eng::Size(150, 170));
    if (table_) {
        table_->setTableDelegate(this);
        table_->setDirection(eng::ScrollViewDirection::Vertical);
        table_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
        // A table 150 wide placed at -75 is centred, and its height of 170 from -90 reaches 80,
        // which fits between the name field at 95 and the buttons at -115. The width matches a row
        // of 300 at half size.
        table_->setPosition(centre() + eng::Point(-75, -90));
        table_->setTouchPriority(kEditBoxPriority);
        addChild(table_, 1);
    }

    eng::Array* items = eng::Array::create();
    const size_t count = captions ? captions->count() : 0;
    for (size_t i = 0; i < count; ++i) {
        const auto* caption = captions->objectAt<eng::String>(i);
        const int index = static_cast<int>(i);
        eng::MenuItemSprite* item = makeButton(caption ? caption->getString() : "", index,
                                               [this, index](eng::Ref*) { onButtonClicked(index); });
        // The index comes from the caption's place, so a button that could not be made does not
        // renumber the ones after it.
        if (!item) continue;
        // The tinted buttons are those that need a selected friend; button 0 closes without one.
        if (index > 0) item->setColor(kPicked);
        items->addObject(item);
    }
    buttonMenu_ = addMenu(items, eng::Point(0, -115));
    loadData(NetworkManager::sharedNetworkManager()->getFriendList());
}

// The rows are emptied first, so records must not be the picker's own list as returned by
// getRows(). The selection goes back to 0 even when nothing is kept; getSelectedGID then finds 0
// >= 0 and returns "".
void FriendPicker::loadData(const std::vector<FriendListObject>& records) {
    rows_.clear();
    for (const FriendListObject& record : records)
        if (record.status == FriendListObject::kFriend) rows_.push_back(record);
    selected_ = 0;
    if (table_) table_->reloadData();
}

// The text may stand anywhere in the name: "an" keeps both "Dan" and "ANNA". An empty text is
// found at position 0 of every name, so nothing is dropped.
std::vector<FriendListObject> FriendPicker::matching(const std::vector<FriendListObject>& records,
                                                     const std::string& text) {
    const std::string wanted = toUpperString(text);
    std::vector<FriendListObject> kept;
    // Every record carries the same filter rank, so the list's own order stays.
    for (const FriendListObject& record : records)
        if (toUpperString(record.name).find(wanted) != std::string::npos) kept.push_back(record);
    return kept;
}

// Starts from the full list, not from the rows shown, so deleting a letter brings friends back.
void FriendPicker::filterFriendsList(const std::string& text) {
    loadData(matching(NetworkManager::sharedNetworkManager()->getFriendList(), text));
}

std::string FriendPicker::getSelectedGID() const {
    if (selected_ < 0 || static_cast<size_t>(selected_) >= rows_.size()) return "";
    return rows_[static_cast<size_t>(selected_)].playerId;
}

void FriendPicker::onButtonClicked(int button) {
    if (isClosed()) return;
    const std::string gid = getSelectedGID();
    // Testing the id instead of the index also refuses a friend whose record has an empty id.
    if (button > 0 && gid.empty()) {
        eng::Array* ok = eng::Array::create();
        ok->addObject(eng::String::create("OK"));
        AMessageBox::showAlert(nullptr, "NO FRIEND SELECTED", "Please select a friend or cancel.", ok,
                               nullptr, nullptr);
        return;
    }
    // Keeps the string alive until close() has run the callback.
    eng::RefPtr<eng::String> result(eng::String::create(gid));
    close(button, result.get());
}

eng::Size FriendPicker::cellSizeForTable(eng::TableView*) {
    return eng::Size(FriendRow::kCellWidth * kRowScale, FriendRow::kCellHeight * kRowScale);
}

unsigned int FriendPicker::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(rows_.size());
}

// Gives null for an emptied cell or a child of another type, so callers must check.
FriendRow* FriendPicker::rowOf(eng::TableViewCell* cell) {
    return cell ? dynamic_cast<FriendRow*>(cell->getChildByTag(kRowTag)) : nullptr;
}

FriendRow* FriendPicker::getHighlightedRow() const {
    if (!table_ || selected_ < 0) return nullptr;
    return rowOf(table_->cellAtIndex(static_cast<unsigned int>(selected_)));
}

eng::TableViewCell* FriendPicker::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    bool shows = false;
    eng::TableViewCell* cell = rowCell(table, idx, shows);
    // A cell that already shows this index is returned as it is; tableCellTouched keeps its tint
    // up to date.
    if (shows) return cell;
    FriendRow* row = FriendRow::create();
    if (!cell || !row || idx >= rows_.size()) return cell;
    row->setData(rows_[idx]);
    row->setScale(kRowScale);
    row->setTag(kRowTag);
    // The tint is set here as well as on touch, because a selected row that scrolls out of view
    // and back may be built anew.
    if (row->getSprite()) row->getSprite()->setColor(static_cast<int>(idx) == selected_ ? kPicked : kWhite);
    cell->addChild(row);
    return cell;
}

void FriendPicker::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    screenkit::playSound(screenkit::kButtonSound);
    // The old row has to be found before selected_ changes, since getHighlightedRow reads it. If
    // that row is out of view there is nothing to recolour. Touching the selected row again turns
    // it white and then back to the picked tint.
    if (FriendRow* previous = getHighlightedRow(); previous && previous->getSprite())
        previous->getSprite()->setColor(kWhite);
    selected_ = static_cast<int>(cell->getIdx());
    if (FriendRow* row = rowOf(cell); row && row->getSprite()) row->getSprite()->setColor(kPicked);
}

void FriendPicker::editBoxTextChanged(eng::EditBox*, const std::string& text) {
    screenkit::playSound(screenkit::kButtonSound);
    filterFriendsList(text);
}
