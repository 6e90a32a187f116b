#pragma once
// A vertical table view that is its own data source and remembers the row
// touched last (or set by its owner); the avatar editor's part tables derive
// from it and give the rows. Whoever shows the table decides what a touch
// means: it is the table's delegate and calls cellTouched itself.
#include <string>

#include "engine/TableView.h"

class MenuTableView : public eng::TableView, public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    static MenuTableView* create(const eng::Size& viewSize);
    // Vertical, filled top-down, its own data source; cells laid out from the row count.
    bool initWithViewSize(const eng::Size& viewSize, eng::Node* container = nullptr);

    // Records the row; it neither redraws nor marks the cell.
    void cellTouched(int row) { selectedRow_ = row; }
    // Any row is kept, also one at or past the row count.
    int getSelectedRow() const { return selectedRow_; }
    void setSelectedRow(int row) { selectedRow_ = row; }

    virtual std::string getIdentifier() const { return ""; }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

  private:
    int selectedRow_ = 0;
};
