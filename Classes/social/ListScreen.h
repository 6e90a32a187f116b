#pragma once
// What the friend list and the inbox share: the faint background, a table of
// 45-point rows from (5, 10) filled from the top, the screen's own button
// above BACK on the right, a status line in the middle, the loading rules
// (ListLoading) driven by a per-frame step and two notifications, and BACK
// sliding the friend-lists hub in from the left, once.
#include <string>

#include "engine/TableView.h"
#include "shell/ScreenKit.h"
#include "social/ListLoading.h"

namespace eng {
class LabelTTF;
}

class ListScreen : public screenkit::NamedLayer,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate {
  public:
    struct Look {
        ListLoading::Texts texts;
        // The table is this much narrower than the screen.
        float tableMargin = 80;
        // The button above BACK and the notifications of a finished and of a changed list.
        std::string actionCaption;
        const char* completedName = nullptr;
        const char* changedName = nullptr;
    };

    ~ListScreen() override;
    void onExit() override;

    void updateStep(float dt);
    void onBack();
    bool isListRequested() const { return loading_.isRequested(); }

    eng::TableView* getTable() const { return table_; }
    eng::LabelTTF* getStatusLabel() const { return status_; }
    const screenkit::FrontButton& getActionButton() const { return action_; }
    const screenkit::FrontButton& getBackButton() const { return back_; }

    eng::Size cellSizeForTable(eng::TableView*) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView*) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

  protected:
    explicit ListScreen(Look look);
    // Builds the shared parts; the screen adds its own after.
    bool initList();
    // Starts the load (the first frame, and after RETRY or a change).
    virtual void requestList() = 0;
    virtual void onListRequestComplete(bool success) = 0;
    virtual void onAction() = 0;
    virtual size_t rowCount() const = 0;
    virtual eng::Node* makeRow(unsigned int idx) = 0;
    virtual void selectRow(int index) = 0;
    virtual void clearRows() = 0;
    void reloadTable();

    ListLoading loading_;
    bool leaving_ = false;

  private:
    void onListChanged(eng::Ref*);

    Look look_;
    eng::TableView* table_ = nullptr;
    eng::LabelTTF* status_ = nullptr;
    screenkit::FrontButton action_;
    screenkit::FrontButton back_;
};
