#pragma once
// A table view that is its own data source and delegate; subclasses (the
// avatar editor's part tables) give the rows.
#include "engine/TableView.h"

class MenuTableView : public eng::TableView, public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    static MenuTableView* create(const eng::Size& viewSize);
    bool initWithViewSize(const eng::Size& viewSize);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
};
