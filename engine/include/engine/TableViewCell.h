#pragma once
// One row of a TableView; recycled cells keep their children and get a new index.
#include <climits>

#include "engine/Node.h"

namespace eng {

class TableViewCell : public Node {
  public:
    static constexpr unsigned int kInvalidIndex = UINT_MAX;
    static TableViewCell* create() { return createObject<TableViewCell>(); }
    unsigned int getIdx() const { return idx_; }
    void setIdx(unsigned int idx) { idx_ = idx; }
    void reset() { idx_ = kInvalidIndex; }

  private:
    unsigned int idx_ = kInvalidIndex;
};

}  // namespace eng
