/*
 * Joins a table, a status line and a ListLoading into a screen whose rows come from the subclass.
 * The frame step calls requestList through loading_, and the completed notification hands the
 * result to the subclass. The changed notification empties the rows and lets the next step load
 * again. The table pulls its rows through rowCount and makeRow and passes touches to selectRow.
 */
#include "social/ListScreen.h"

#include "account/FriendRow.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "social/FriendsMenuLayer.h"

namespace {

eng::Scene* hub() {
    return FriendsMenuLayer::scene();
}

}  // namespace

// loading_ is declared before look_ and so is built first: it copies look.texts before look is
// moved from. Swapping the two members would hand it moved-from texts.
ListScreen::ListScreen(Look look)
    : loading_(
          look.texts, [this] { requestList(); }, [] { screenkit::leaveTo(hub(), screenkit::Move::Deeper); }),
      look_(std::move(look)) {}

// Should the table outlive the screen, it must not keep it as source or delegate. table_ is null
// when initList stopped early.
ListScreen::~ListScreen() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setTableDelegate(nullptr);
    }
}

bool ListScreen::initList() {
    if (!eng::Layer::init()) return false;
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    screenkit::addFaintBackground(this);
    table_ = eng::TableView::create(this, eng::Size(size.width - look_.tableMargin, 260));
    if (!table_) return false;
    table_->setTableDelegate(this);
    table_->setDirection(eng::ScrollViewDirection::Vertical);
    table_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    table_->setPosition(eng::Point(5, 10));
    addChild(table_, 1);
    action_ = screenkit::addButton(this, "b03_sml.png", eng::Point(size.width - 56, 80), look_.actionCaption,
                                   [this](eng::Ref*) { onAction(); });
    back_ = screenkit::addButton(this, "b03_sml.png", eng::Point(size.width - 56, 32), "BACK",
                                 [this](eng::Ref*) { onBack(); });
    status_ = eng::LabelTTF::create("", "Arial-BoldMT", 16);
    if (status_) {
        status_->setPosition(eng::Point(size.width / 2, size.height / 2));
        addChild(status_, 2);
    }
    loading_.setStatusLabel(status_);

    schedule(&ListScreen::updateStep);
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, look_.completedName, [this](eng::Ref* success) {
        const auto* flag = dynamic_cast<eng::Bool*>(success);
        // A result that comes after a change but before the next request is passed over. A missing
        // or non-Bool argument counts as a failure.
        if (loading_.isRequested()) onListRequestComplete(flag && flag->getValue());
    });
    centre->addObserver(this, &ListScreen::onListChanged, look_.changedName);
    return true;
}

// With the step stopped, a change reported after the screen is left still clears the rows but
// starts no load.
void ListScreen::onExit() {
    unschedule(&ListScreen::updateStep);
    screenkit::NamedLayer::onExit();
}

void ListScreen::updateStep(float) {
    loading_.step();
}

// The rows go before the reload, so the table finds none to show. Several changes within one frame
// lead to a single request, since the next step sends it.
void ListScreen::onListChanged(eng::Ref*) {
    clearRows();
    loading_.again();
    reloadTable();
}

void ListScreen::reloadTable() {
    if (table_) table_->reloadData();
}

void ListScreen::onBack() {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    screenkit::leaveTo(hub(), screenkit::Move::Back);
}

eng::Size ListScreen::cellSizeForTable(eng::TableView*) {
    return eng::Size(FriendRow::kCellWidth, FriendRow::kCellHeight);
}

unsigned int ListScreen::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned int>(rowCount());
}

eng::TableViewCell* ListScreen::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    bool shows = false;
    eng::TableViewCell* cell = rowCell(table, idx, shows);
    // A cell that already shows its row is returned as it is, so no second row is stacked on it;
    // an index past the rows gives a bare cell.
    if (shows || !cell || idx >= rowCount()) return cell;
    if (eng::Node* row = makeRow(idx)) cell->addChild(row);
    return cell;
}

void ListScreen::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    screenkit::playSound(screenkit::kButtonSound);
    selectRow(static_cast<int>(cell->getIdx()));
}
