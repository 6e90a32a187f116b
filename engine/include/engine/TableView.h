#pragma once
// A scroll view of rows served by a data source. Only the rows in view exist
// as cells; rows that scroll out are kept for reuse (dequeueCell). Row 0 is at
// the top with the top-down fill order, at the bottom with bottom-up.
#include <map>
#include <vector>

#include "engine/ScrollView.h"
#include "engine/TableViewCell.h"

namespace eng {

class TableView;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView*) { return {0, 0}; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int) { return cellSizeForTable(table); }
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
  public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

enum class TableViewFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
  public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    ~TableView() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setTableDelegate(TableViewDelegate* delegate) {
        tableDelegate_ = delegate;
        setDelegate(delegate);
    }
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Rebuilds every row from the data source; keeps the scroll position when it still fits.
    void reloadData();
    // A cell kept from an earlier row, or nullptr.
    TableViewCell* dequeueCell();
    // The live cell of a row, or nullptr when the row is out of view.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    void updateCellAtIndex(unsigned int idx);
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);
    size_t liveCellCount() const { return used_.size(); }
    size_t freeCellCount() const { return freed_.size(); }
    // Offset of a row's lower-left corner inside the container.
    Point offsetFromIndex(unsigned int idx) const;
    // The row at a container point, or TableViewCell::kInvalidIndex.
    unsigned int indexFromOffset(const Point& containerPoint) const;

    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;

  protected:
    void didScroll() override;
    void updateContentSize();
    void layoutCell(TableViewCell* cell, unsigned int idx);
    void recycle(TableViewCell* cell);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::BottomUp;
    std::vector<float> rowStarts_;  // from the content's top (top-down) or bottom, per row, plus the end
    std::map<unsigned int, TableViewCell*> used_;
    std::vector<TableViewCell*> freed_;
    TableViewCell* touched_ = nullptr;
    bool reloading_ = false;
};

}  // namespace eng
