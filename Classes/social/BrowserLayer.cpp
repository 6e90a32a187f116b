/*
 * Runs a screen that lists custom games in a table with a join button, a status line and dialogs.
 * Rows are collected with appendRow and shown by reloadTable, after which the table asks
 * tableCellAtIndex for cells. A touch leads to select, which reveals the join button. rows_ owns
 * the rows and cells only borrow them as children, while open dialogs are kept in two lists so
 * that onExit can close them.
 */
#include "social/BrowserLayer.h"

#include <algorithm>
#include <utility>

#include "PlatformClasses/NetworkManagerBridge.h"
#include "account/InputPrompt.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/String.h"
#include "engine/TableViewCell.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"

namespace {

// Can return null, so users of a stored label such as setStatus check it first. Layer 2 puts text
// above the table, which sits at 1.
eng::LabelTTF* addText(eng::Node* parent, const std::string& text, float size, const eng::Point& at) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial-BoldMT", size);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

}  // namespace

eng::Array* BrowserLayer::captionList(std::initializer_list<const char*> captions) {
    eng::Array* list = eng::Array::create();
    for (const char* caption : captions) list->addObject(eng::String::create(caption));
    return list;
}

BrowserLayer::~BrowserLayer() {
    // registered_ is set at the very end of initBrowser, so a screen whose set-up failed removes
    // nothing.
    if (registered_) network()->removeRequestDelegate(this);
}

NetworkManager* BrowserLayer::network() const {
    return NetworkManager::sharedNetworkManager();
}

bool BrowserLayer::initBrowser(const Layout& layout) {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const eng::Point centre(window.width / 2, window.height / 2);
    // The table is given this screen when it is created and may ask for the cell size, so the size
    // is stored beforehand.
    cellSize_ = layout.cellSize;
    screenkit::addFaintBackground(this);
    addText(this, "CUSTOM GAMES", 30, eng::Point(centre.x, window.height - 15));
    subtitle_ = addText(this, layout.subtitle, 16, eng::Point(centre.x, window.height - 39));

    table_ = eng::TableView::create(this, eng::Size(window.width - 80, layout.tableHeight));
    if (!table_) return false;
    table_->setDirection(eng::ScrollViewDirection::Vertical);
    table_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    table_->setTableDelegate(this);
    table_->setPosition(eng::Point(5, 10));
    addChild(table_, 1);

    join_ = screenkit::addButton(this, "b03_sml.png", eng::Point(window.width - 56, layout.joinY), "JOIN",
                                 [this](eng::Ref*) { onJoin(); });
    if (join_.item) {
        join_.item->getNormalImage()->setColor(kJoinTint);
        if (eng::Node* pressed = join_.item->getSelectedImage()) pressed->setColor(kJoinTint);
        // Hidden and disabled until select is called, because there is nothing to join before a
        // row is chosen.
        join_.item->setVisible(false);
        join_.item->setEnabled(false);
    }
    if (join_.caption) join_.caption->setVisible(false);

    status_ = addText(this, "", 16, centre);
    // Registered last, so request results do not reach a half-built screen.
    network()->addRequestDelegate(this);
    registered_ = true;
    return true;
}

void BrowserLayer::onExit() {
    // A dialog holds the screen and the screen holds the dialog. Closing them here breaks that
    // circle, which would otherwise keep both alive.
    closeDialogs();
    screenkit::NamedLayer::onExit();
}

eng::TableViewCell* BrowserLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A recycled cell gives up the row it held; the row moves here from its old cell.
    cell->removeAllChildrenWithCleanup(false);
    if (BrowserRow* row = rowAt(idx)) {
        row->removeFromParentAndCleanup(false);
        row->setPosition(eng::Point(0, 0));
        cell->addChild(row);
    }
    return cell;
}

void BrowserLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    // The list may have changed since the cell was filled, so its index is checked against the
    // present rows.
    if (!cell || cell->getIdx() >= rows_.size()) return;
    screenkit::playSound(screenkit::kButtonSound);
    select(static_cast<int>(cell->getIdx()));
}

// Sets the mark on one row and clears it on the others: with three rows, index 1 gives off, on,
// off.
void BrowserLayer::select(int index) {
    selected_ = index;
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setSelected(static_cast<int>(i) == index);
    if (join_.item) {
        join_.item->setVisible(true);
        join_.item->setEnabled(true);
    }
    if (join_.caption) join_.caption->setVisible(true);
}

void BrowserLayer::removeRows() {
    // Rows are detached first, since a cell would otherwise go on showing a row that the list has
    // dropped. The table learns of the change through reloadTable.
    for (const auto& row : rows_) row->removeFromParentAndCleanup(false);
    rows_.clear();
}

void BrowserLayer::appendRow(BrowserRow* row) {
    // Null is skipped, so each entry in rows_ can be used without a check.
    if (row) rows_.emplace_back(row);
}

void BrowserLayer::reloadTable() {
    if (table_) table_->reloadData();
}

void BrowserLayer::setStatus(const std::string& text) {
    if (status_) status_->setString(text);
}

void BrowserLayer::showAlert(const std::string& title, const std::string& message, eng::Array* captions,
                             std::function<void(int)> answer) {
    // Drops the boxes already dismissed, so the list does not grow with each alert.
    std::erase_if(alerts_, [](const eng::RefPtr<AMessageBox>& box) { return box->isDismissed(); });
    // The box holds this screen (its user object) until it is answered or closed.
    AMessageBox* box = AMessageBox::showAlert(
        [answer = std::move(answer)](int button, eng::Ref* screen, eng::Ref*) {
            // The screen arrives as the box's user object; without it the answer is dropped, as
            // there is no screen left to act on.
            if (screen && answer) answer(button);
        },
        title, message, captions, this, nullptr);
    if (box) alerts_.emplace_back(box);
}

void BrowserLayer::showListLoadFailed(int status, const std::string& message,
                                      std::function<void(int)> answer) {
    showAlert("List Load Failed " + std::to_string(status), message, captionList({"EXIT", "RETRY"}),
              std::move(answer));
}

// True means that the player has been told and the caller should give up its request.
bool BrowserLayer::refusedOffline() {
    if (NetworkManagerBridge::isInternetReachable()) return false;
    screenkit::playSound(screenkit::kRefusalSound);
    showAlert("No Internet Connection", "Please make sure your internet connection is working.",
              captionList({"THANK YOU"}), nullptr);
    return true;
}

void BrowserLayer::keepPrompt(InputPrompt* prompt) {
    std::erase_if(prompts_, [](const eng::RefPtr<InputPrompt>& open) { return open->isClosed(); });
    if (prompt) prompts_.emplace_back(prompt);
}

// Dialogs closed since the last pruning may still be in the lists, so each one is asked for its
// state instead of counting entries.
size_t BrowserLayer::openDialogCount() const {
    size_t count = 0;
    for (const auto& box : alerts_) count += box->isDismissed() ? 0 : 1;
    for (const auto& prompt : prompts_) count += prompt->isClosed() ? 0 : 1;
    return count;
}

void BrowserLayer::closeDialogs() {
    // Moved out first: closing lets go of this screen, which may then end.
    const eng::RefPtr<BrowserLayer> keep(this);
    // The members are empty from here on, so a callback that opens or closes dialogs during
    // dismissal cannot disturb the loops below.
    std::vector<eng::RefPtr<AMessageBox>> alerts = std::move(alerts_);
    std::vector<eng::RefPtr<InputPrompt>> prompts = std::move(prompts_);
    for (const auto& box : alerts) box->dismiss();
    for (const auto& prompt : prompts) prompt->dismiss();
}
