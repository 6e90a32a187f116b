#pragma once
// A friend list: MY FRIENDS (list type 0, with ADD by e-mail), PENDING FRIENDS
// (requests received and sent) or PLAYER HISTORY (players met, held on this
// device, so never requested). Touching a row offers what fits its status:
// approve or decline a request, revoke one, remove or message a friend,
// befriend a player met. The network manager does the work and reports it;
// its "FRIEND_LIST_CHANGED" reloads the list.
#include <string>
#include <vector>

#include "engine/TableView.h"
#include "network/web/FriendListObject.h"
#include "shell/ScreenKit.h"
#include "social/ListLoading.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

class FriendsLayer : public screenkit::NamedLayer,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate {
  public:
    enum ListType { kFriends = 0, kPending = 1, kHistory = 2 };

    static eng::Scene* sceneWithListType(int listType);
    static FriendsLayer* create();
    FriendsLayer();
    ~FriendsLayer() override;
    bool init() override;
    void onExit() override;
    const char* screenName() const override { return "friends-list"; }

    void setListType(int listType);
    int getListType() const { return listType_; }
    void updateStep(float dt);
    void onFriendListRequestComplete(bool success);
    void onFriendListChanged(eng::Ref*);
    void selectFriend(int index);
    void onAdd();
    void onBack();
    // Newest first.
    static bool compFriendRows(const FriendListObject& a, const FriendListObject& b) { return a.time > b.time; }
    // The rows a list type shows of a list, newest first.
    static std::vector<FriendListObject> rowsOf(int listType, std::vector<FriendListObject> list);

    const std::vector<FriendListObject>& getRows() const { return rows_; }
    eng::TableView* getTable() const { return table_; }
    eng::LabelTTF* getTitleLabel() const { return title_; }
    eng::LabelTTF* getStatusLabel() const { return status_; }
    const screenkit::FrontButton& getAddButton() const { return add_; }
    const screenkit::FrontButton& getBackButton() const { return back_; }
    bool isListRequested() const { return loading_.isRequested(); }

    eng::Size cellSizeForTable(eng::TableView*) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView*) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

  private:
    void requestList();
    // The record still shown with that player id, or none (the rows were reloaded).
    const FriendListObject* stillShown(const std::string& gid) const;
    void onFriendOption(int button, const FriendListObject& record);
    void onRemoveConfirmed(int button, const std::string& gid);

    int listType_ = kFriends;
    std::vector<FriendListObject> rows_;
    int selected_ = -1;
    ListLoading loading_;
    bool leaving_ = false;
    eng::TableView* table_ = nullptr;
    eng::LabelTTF* title_ = nullptr;
    eng::LabelTTF* status_ = nullptr;
    screenkit::FrontButton add_;
    screenkit::FrontButton back_;
};
