#pragma once
// Rows of the engine demo's table view: one label on a framed strip per row;
// a touched row is reported through the callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/TableView.h"

namespace host {

class DemoTableSource : public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    static constexpr float kRowHeight = 26;
    static constexpr int kLabelTag = 1;

    DemoTableSource(std::vector<std::string> rows, float rowWidth)
        : rows_(std::move(rows)), rowWidth_(rowWidth) {}
    void setOnTouched(std::function<void(unsigned int row, const std::string& text)> fn) {
        onTouched_ = std::move(fn);
    }

    eng::Size cellSizeForTable(eng::TableView*) override { return {rowWidth_, kRowHeight}; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView*) override {
        return static_cast<unsigned int>(rows_.size());
    }
    void tableCellTouched(eng::TableView*, eng::TableViewCell* cell) override;
    void tableCellHighlight(eng::TableView*, eng::TableViewCell* cell) override;
    void tableCellUnhighlight(eng::TableView*, eng::TableViewCell* cell) override;

  private:
    std::vector<std::string> rows_;
    float rowWidth_;
    std::function<void(unsigned int, const std::string&)> onTouched_;
};

}  // namespace host
