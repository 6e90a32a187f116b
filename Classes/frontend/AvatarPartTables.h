#pragma once
// The avatar editor's lists: the category list and the nineteen lists of
// parts and colours, each a narrow vertical table of small pictures on item
// backgrounds. A table shows its rows and keeps the row touched last; the
// editor reads those rows back into the avatar value.
#include <string>

#include "engine/Geometry.h"
#include "shell/MenuTableView.h"

// How a table draws its rows.
enum class PartPicture {
    Frame,  // the frame of a renderer table, by row
    Skin,   // "colorSelection.png" tinted with a skin colour
    Hair,   // "colorSelection.png" tinted with a hair colour
    Foot,   // "foot.png" tinted with a grey
    Hand,   // "glove.png" tinted with a grey
};

struct PartTableLayout {
    const char* identifier;
    int rows;
    float cellHeight;
    float backgroundScale;
    PartPicture picture;
    const char* rendererTable;  // the renderer's frame table for PartPicture::Frame
    float pictureScale;
};

class AvatarPartTable : public MenuTableView {
  public:
    const PartTableLayout& layout() const { return layout_; }
    std::string getIdentifier() const override { return layout_.identifier; }

    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned int row) override;
    eng::Size cellSizeForTable(eng::TableView* table) override { return tableCellSizeForIndex(table, 0); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int row) override;

    // The row's picture (a sprite centred on `centre`), not yet added anywhere.
    eng::Node* makePicture(int row, const eng::Point& centre) const;

  protected:
    explicit AvatarPartTable(const PartTableLayout& layout) : layout_(layout) {}
    template <class Table>
    static Table* make(const eng::Size& viewSize) {
        auto* table = new Table();
        if (!table->initWithViewSize(viewSize)) {
            delete table;
            return nullptr;
        }
        table->autorelease();
        return table;
    }

  private:
    const PartTableLayout& layout_;
};

// One class per list; HairColorTableView serves both hair colours.
#define KV2_PART_TABLE(Name)                                                            \
    class Name final : public AvatarPartTable {                                         \
      public:                                                                           \
        Name();                                                                         \
        static Name* create(const eng::Size& viewSize) { return make<Name>(viewSize); } \
    };
KV2_PART_TABLE(PartTableView)
KV2_PART_TABLE(HeadTableView)
KV2_PART_TABLE(SkinColorTableView)
KV2_PART_TABLE(EyeTableView)
KV2_PART_TABLE(BrowTableView)
KV2_PART_TABLE(HairColorTableView)
KV2_PART_TABLE(MouthTableView)
KV2_PART_TABLE(HairTableView)
KV2_PART_TABLE(BackHairTableView)
KV2_PART_TABLE(BurnTableView)
KV2_PART_TABLE(BeardTableView)
KV2_PART_TABLE(StacheTableView)
KV2_PART_TABLE(EyeWareTableView)
KV2_PART_TABLE(HatTableView)
KV2_PART_TABLE(BodyTableView)
KV2_PART_TABLE(ShirtTableView)
KV2_PART_TABLE(LegTableView)
KV2_PART_TABLE(FootTableView)
KV2_PART_TABLE(HandTableView)
KV2_PART_TABLE(VestTableView)
#undef KV2_PART_TABLE

namespace parttables {
// Rows of the hat list: 22 while "maskpack1" is owned, else 14.
int hatRowCount();
}  // namespace parttables
