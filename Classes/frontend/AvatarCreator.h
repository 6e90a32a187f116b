#pragma once
// The custom avatar's editing widget: the category list on the left, the
// part lists of one category on the right and a live soldier preview. It
// turns the lists' rows into the 21-element avatar value and back, and owns
// no stored data. Make it while worldLayer is a live node: the preview's
// jet-pack smoke goes there.
#include <array>

#include "engine/Array.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/TableView.h"
#include "frontend/AvatarPartTables.h"
#include "soldier/CustomAvatarProperties.h"
#include "soldier/SoldierView.h"

class AvatarCreator : public eng::Node, public eng::TableViewDelegate, public eng::TableViewDataSource {
  public:
    static constexpr int kValueCount = CustomAvatarProperties::kElementCount;
    static constexpr int kCategoryCount = 7;

    static AvatarCreator* create();
    ~AvatarCreator() override;
    bool init() override;

    // 21 new strings: the skin value, then each list's row ("%d").
    eng::Array* getSelections() const;
    // Reads every position (missing or non-numeric elements as 0); the
    // preview and the shown category stay as they are.
    void setSelections(const eng::Array* value);
    static int intAtArrayIndex(const eng::Array* array, int index);
    // Shows the lists of a category row (any other number shows none).
    void setTableViews(int category);

    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}
    eng::TableViewCell* tableCellAtIndex(eng::TableView*, unsigned int) override { return nullptr; }
    unsigned int numberOfCellsInTableView(eng::TableView*) override { return 0; }

    SoldierView* getPreview() const { return preview_.get(); }
    PartTableView* getCategoryTable() const { return categories_.get(); }
    // The list that fills a value position 1..20; null otherwise.
    AvatarPartTable* tableFor(int position) const;
    int getSkinValue() const { return skin_; }

  private:
    void redrawPreview(const eng::Array* value, int bodyType);

    eng::RefPtr<SoldierView> preview_;
    eng::RefPtr<PartTableView> categories_;
    std::array<eng::RefPtr<AvatarPartTable>, kValueCount> tables_;
    int skin_ = 0;
};
