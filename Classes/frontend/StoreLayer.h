#pragma once
// The battle-point shop: the upgrade catalogue in a list, the selected
// upgrade's picture, name, description and cost on the right, and a button
// that buys it (EQUIP) or sells it back (SELL) for its full price. The
// balance is always worked out afresh: points earned minus the prices of the
// upgrades owned.
#include <mutex>
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "shell/ScreenKit.h"

class StoreLayer : public screenkit::NamedLayer,
                   public eng::TableViewDelegate,
                   public eng::TableViewDataSource {
  public:
    const char* screenName() const override { return "store"; }
    static eng::Scene* scene();
    static StoreLayer* create();
    bool init() override;

    unsigned int numberOfCellsInTableView(eng::TableView*) override;
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned int) override { return {55, 55}; }
    eng::Size cellSizeForTable(eng::TableView*) override { return {55, 55}; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int row) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    void updateSelectedItem();
    void updateButtons();
    void onBuy(eng::Ref*);
    void onBack(eng::Ref*);

    // Points earned minus the prices of the owned upgrades; may be negative.
    static int balance();
    void selectItem(int index);

    int getSelectedItem() const { return selected_; }
    eng::LabelAtlas* getBalanceLabel() const { return balanceLabel_; }
    eng::LabelAtlas* getBuyLabel() const { return buyLabel_; }
    eng::LabelAtlas* getCostLabel() const { return costLabel_; }
    eng::LabelAtlas* getNameLabel() const { return nameLabel_; }
    eng::MenuItemSprite* getBuyButton() const { return buy_.item; }
    eng::TableView* getTable() const { return table_; }
    bool isBusy() const { return busy_; }

  private:
    int selected_ = 0;
    bool busy_ = false;
    std::string startList_;
    std::mutex lock_;
    eng::TableView* table_ = nullptr;
    eng::LabelAtlas* balanceLabel_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::LabelAtlas* nameLabel_ = nullptr;
    eng::LabelTTF* description_ = nullptr;
    eng::LabelAtlas* costLabel_ = nullptr;
    screenkit::FrontButton buy_;
    eng::LabelAtlas* buyLabel_ = nullptr;
    eng::Point buyAt_;
};
