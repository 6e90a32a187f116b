/*
 * Shows a vertical scrolling list while placing cells just for the rows in view. updateContentSize
 * asks the data source for row sizes and keeps their running sum in rowStarts_, which
 * offsetFromIndex and indexFromOffset use to turn rows into positions and back. didScroll works
 * out the rows in view, passes cells outside them to freed_ through recycle and asks the data
 * source for the missing ones, which it can build from dequeueCell. Touches go through the scroll
 * view's own handling too, and one that never became a drag is reported as a tap on its cell.
 */
#include "engine/TableView.h"

#include <algorithm>

#include "engine/Touch.h"

namespace eng {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->setDataSource(dataSource);
    table->updateContentSize();
    return table;
}

TableView::~TableView() {
    // Both containers hold raw pointers, each with one reference that has to be given back here.
    for (auto& [idx, cell] : used_) RefCounting::release(cell);
    for (TableViewCell* cell : freed_) RefCounting::release(cell);
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(ScrollViewDirection::Vertical);
    return true;
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!used_.empty() || dataSource_) reloadData();
}

// Rows are laid end to end: heights 40 and 60 give rowStarts_ {0, 40, 100}, one entry more than
// there are rows, with the total last. Without a data source it is just {0}.
void TableView::updateContentSize() {
    rowStarts_.clear();
    const unsigned int n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    float at = 0;
    float width = viewSize_.width;
    for (unsigned int i = 0; i < n; ++i) {
        rowStarts_.push_back(at);
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        at += size.height;
        width = std::max(width, size.width);
    }
    rowStarts_.push_back(at);
    // Filled from the top: a short list still starts at the top of the view.
    const float height = fillOrder_ == TableViewFillOrder::TopDown ? std::max(at, viewSize_.height) : at;
    ScrollView::setContentSize(
        {direction_ == ScrollViewDirection::Vertical ? viewSize_.width : width, height});
    if (fillOrder_ == TableViewFillOrder::TopDown) {
        // Show row 0: the top of the content at the top of the view.
        setContentOffset(minContainerOffset());
    } else {
        // This order keeps the current offset, so the rows in view are refreshed directly.
        didScroll();
    }
}

// Lower corner of a row in the container, where y grows upwards. With rowStarts_ {0, 40, 100} and
// a content height of 200, TopDown puts row 1 at 200 - 40 - 60 = 100, the other order at 40.
Point TableView::offsetFromIndex(unsigned int idx) const {
    if (idx + 1 >= rowStarts_.size()) return {};
    const float start = rowStarts_[idx];
    const float height = rowStarts_[idx + 1] - start;
    if (fillOrder_ == TableViewFillOrder::TopDown) {
        return {0, getContentSize().height - start - height};
    }
    return {0, start};
}

unsigned int TableView::indexFromOffset(const Point& p) const {
    if (rowStarts_.size() < 2) return TableViewCell::kInvalidIndex;
    const float total = rowStarts_.back();
    float y = fillOrder_ == TableViewFillOrder::TopDown ? getContentSize().height - p.y : p.y;
    if (y < 0 || y >= total) return TableViewCell::kInvalidIndex;
    // Finds the first start beyond y and steps back one: in {0, 40, 100}, y = 40 stops at 100 and
    // gives row 1. A row owns its start but not its end.
    auto it = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), y);
    return static_cast<unsigned int>(it - rowStarts_.begin() - 1);
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.back();
    freed_.pop_back();
    cell->autorelease();  // the free list's reference goes to the caller's frame
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second;
}

void TableView::layoutCell(TableViewCell* cell, unsigned int idx) {
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

// Moves a cell's reference from used_ (the caller erased it) to freed_.
void TableView::recycle(TableViewCell* cell) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // A touch still under way must not report a cell that now waits for reuse.
    if (cell == touched_) touched_ = nullptr;
    // Keep the cell (and its children) for dequeueCell.
    freed_.push_back(cell);
    cell->removeFromParentAndCleanup(true);
    cell->reset();
}

void TableView::reloadData() {
    // While set, didScroll creates no rows, so a call out of updateContentSize does nothing here;
    // the call after the flag is cleared fills the view once.
    reloading_ = true;
    for (auto& [idx, cell] : used_) recycle(cell);
    used_.clear();
    updateContentSize();
    reloading_ = false;
    didScroll();
}

void TableView::updateCellAtIndex(unsigned int idx) {
    if (!dataSource_ || idx + 1 >= rowStarts_.size()) return;
    // Recycling the old cell first lets the data source dequeue it for this same row.
    if (TableViewCell* old = cellAtIndex(idx)) {
        used_.erase(idx);
        recycle(old);
    }
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) return;
    layoutCell(cell, idx);
    if (cell->getParent() != container_) {
        cell->removeFromParentAndCleanup(false);
        container_->addChild(cell);
    }
    // This is used_'s own reference, the one recycle later passes on to freed_.
    RefCounting::retain(cell);
    used_[idx] = cell;
}

// A changed row count shifts the rows behind it, so everything is laid out anew and the index goes
// unused.
void TableView::insertCellAtIndex(unsigned int) {
    reloadData();
}
void TableView::removeCellAtIndex(unsigned int) {
    reloadData();
}

void TableView::didScroll() {
    ScrollView::didScroll();
    if (!dataSource_ || reloading_ || rowStarts_.size() < 2) return;
    // Rows covering the view, in container coordinates.
    const Point offset = getContentOffset();
    const float scale = container_->getScaleY() == 0 ? 1.0f : container_->getScaleY();
    const float bottom = -offset.y / scale;
    const float top = bottom + viewSize_.height / scale;
    // The 0.01 keeps a row that merely touches the edge out of the range. Ten rows of 50 in a view
    // of 100, TopDown, with bottom = 400 and top = 500: last looks at y = 500 - 400.01 = 99.99 and
    // gives row 1, where y = 100 would give row 2.
    unsigned int first =
        indexFromOffset({0, fillOrder_ == TableViewFillOrder::TopDown ? top - 0.01f : bottom});
    unsigned int last =
        indexFromOffset({0, fillOrder_ == TableViewFillOrder::TopDown ? bottom + 0.01f : top - 0.01f});
    const unsigned int count = static_cast<unsigned int>(rowStarts_.size() - 1);
    if (first == TableViewCell::kInvalidIndex) first = 0;
    if (last == TableViewCell::kInvalidIndex) last = count - 1;
    if (first > last) std::swap(first, last);
    // Runs before missing rows are made, so their cells can come from the ones freed here.
    for (auto it = used_.begin(); it != used_.end();) {
        if (it->first < first || it->first > last) {
            TableViewCell* cell = it->second;
            it = used_.erase(it);
            recycle(cell);  // used_'s reference moves to the free list
        } else {
            ++it;
        }
    }
    for (unsigned int i = first; i <= last && i < count; ++i) {
        if (!cellAtIndex(i)) updateCellAtIndex(i);
    }
}

bool TableView::ccTouchBegan(Touch* touch) {
    if (!ScrollView::ccTouchBegan(touch)) return false;
    const unsigned int idx = indexFromOffset(container_->convertToNodeSpace(touch->getLocation()));
    touched_ = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
    if (touched_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touched_);
    return true;
}

void TableView::unhighlight() {
    if (touched_ && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touched_);
}

void TableView::ccTouchMoved(Touch* touch) {
    ScrollView::ccTouchMoved(touch);
    // Once the touch counts as a drag the cell is let go, so its end cannot become a tap.
    if (touched_ && isTouchMoved()) {
        unhighlight();
        touched_ = nullptr;
    }
}

void TableView::ccTouchEnded(Touch* touch) {
    // Cell and tap state are read before the base class handles the end of the touch.
    TableViewCell* cell = touched_;
    const bool tap = !isTouchMoved();
    touched_ = nullptr;
    if (cell) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
        if (tap && tableDelegate_ && getViewRect().containsPoint(touch->getLocation())) {
            tableDelegate_->tableCellTouched(this, cell);
        }
    }
    ScrollView::ccTouchEnded(touch);
}

void TableView::ccTouchCancelled(Touch* touch) {
    unhighlight();
    touched_ = nullptr;
    ScrollView::ccTouchCancelled(touch);
}

}  // namespace eng
