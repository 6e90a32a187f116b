/*
 * Supplies a table with fixed-height rows and blank cells, acting as its own data source and
 * delegate. Its row count is zero, so a derived class must override that to show anything.
 */
#include "shell/MenuTableView.h"

MenuTableView* MenuTableView::create(const eng::Size& viewSize) {
    auto* table = new MenuTableView();
    if (!table->initWithViewSize(viewSize)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool MenuTableView::initWithViewSize(const eng::Size& viewSize, eng::Node*) {
    if (!eng::TableView::initWithViewSize(viewSize)) return false;
    setDataSource(this);
    setTableDelegate(this);
    setDirection(eng::ScrollViewDirection::Vertical);
    setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    // Comes last, so the layout sees the data source, direction and fill order set above.
    reloadData();
    return true;
}

eng::Size MenuTableView::cellSizeForTable(eng::TableView*) {
    return {getViewSize().width, 44};
}

eng::TableViewCell* MenuTableView::tableCellAtIndex(eng::TableView*, unsigned int idx) {
    eng::TableViewCell* cell = dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still carries its former index.
    cell->setIdx(idx);
    return cell;
}

unsigned int MenuTableView::numberOfCellsInTableView(eng::TableView*) {
    return 0;
}
