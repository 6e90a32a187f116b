#pragma once
// A modal dialog that picks one friend: a name field narrows the friends held
// by the network manager (no request is made), the rows are friend rows at
// half size, the first friend is selected from the start. Every button hands
// back its index and the selected friend's player id; every button but the
// first refuses while no friend is selected.
#include <string>
#include <vector>

#include "account/InputPrompt.h"
#include "engine/TableView.h"
#include "network/web/FriendListObject.h"

class FriendRow;

class FriendPicker : public InputPrompt, public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    static constexpr float kRowScale = 0.5f;
    static constexpr int kNameMaxLength = 64;

    static FriendPicker* showInputPrompt(const std::string& title, const std::string& message,
                                         Callback callback, eng::Array* captions,
                                         const std::string& defaultText, eng::Ref* target = nullptr);
    template <class T>
    static FriendPicker* showInputPrompt(const std::string& title, const std::string& message, T* target,
                                         void (T::*callback)(int, eng::Ref*), eng::Array* captions,
                                         const std::string& defaultText) {
        return showInputPrompt(title, message, bind(target, callback), captions, defaultText, target);
    }
    ~FriendPicker() override;

    // Keeps the friends (status 1) in the given order and selects the first.
    void loadData(const std::vector<FriendListObject>& records);
    // The held friends whose name holds the text, case ignored (all for "").
    void filterFriendsList(const std::string& text);
    // The selected friend's player id; "" when none is selected.
    std::string getSelectedGID() const;
    void onButtonClicked(int button);

    const std::vector<FriendListObject>& getRows() const { return rows_; }
    int getSelectedIndex() const { return selected_; }
    eng::TableView* getTable() const { return table_; }
    // The row shown for the selected index, while it is in view.
    FriendRow* getHighlightedRow() const;
    eng::EditBox* getNameField() const { return nameField_; }

    // The rows whose upper-cased name holds the upper-cased text.
    static std::vector<FriendListObject> matching(const std::vector<FriendListObject>& records,
                                                  const std::string& text);

    eng::Size cellSizeForTable(eng::TableView*) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView*) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;

  private:
    void build(eng::Array* captions);
    static FriendRow* rowOf(eng::TableViewCell* cell);

    std::vector<FriendListObject> rows_;
    int selected_ = -1;
    eng::TableView* table_ = nullptr;
    eng::EditBox* nameField_ = nullptr;
};
