#pragma once
// The base of every pre-match lobby: the player rows fed from the network
// manager's peer table, the lobby status every device sends once a second,
// the ready toggle, the 10-second countdown and the start of the match,
// capture-the-flag team balancing, the exit confirmation, the options
// overlay, the results panel of the last match, the chat strip and the friend
// requests between players who meet here. The kinds of lobby override the
// virtual steps.
//
// The alerts a lobby opens are its own: it dismisses every one still open
// when it is left or destroyed, so a late press never reaches a lobby that
// is gone, and it leaves at most once.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/EditBox.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/TableView.h"
#include "lobby/LobbyRow.h"
#include "network/web/FriendListObject.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class ScrollView;
class Sprite;
}  // namespace eng

class AMessageBox;
class LobbyDelegate;
class LobbyOptionsLayer;
class PostGameScreen;

class PlayerLobby : public eng::Node,
                    public eng::TableViewDataSource,
                    public eng::TableViewDelegate,
                    public eng::EditBoxDelegate {
  public:
    static constexpr float kCountdownSeconds = 10;
    static constexpr float kLateCountdown = 5;
    static constexpr int kChatLength = 50;
    // The own row's key in `rows`.
    static constexpr const char* kOwnRowKey = "0";

    static PlayerLobby* create();
    ~PlayerLobby() override;
    bool init() override;

    // The status letter sent for a row state, and the state a received letter means.
    static char letterFor(LobbyRowState state);
    static LobbyRowState stateFor(const std::string& letter);
    // The order of the player list: peer ids as text, descending.
    static bool compLobbyRows(const LobbyRow* a, const LobbyRow* b);

    virtual void alertResponse(int button);
    virtual void entered();
    virtual void exited();
    virtual void updateLabels();
    virtual void labelUpdateStep(float dt);
    virtual void updateNetworkStep(float dt);
    virtual void addLobbyRow(const std::string& peerId);
    virtual void startGame();
    virtual void afterReady();
    virtual void onShowGameStats(eng::Ref* payload);
    virtual void setCoopMode();
    virtual void setReadyLabel(const std::string& text);
    virtual void updateButtonVisibility();
    virtual void updateCountDown(float dt);
    virtual void setMapName(const std::string& name, int rowIndex);
    virtual void updateReadyLabel();
    virtual LobbyRow* getHostLobbyRow();
    virtual void updateMenuVisibility();
    virtual void onPlayerDisconnected(eng::Ref* payload);
    virtual void onAfterOption(eng::Ref* payload);
    virtual void initMenu();
    virtual void initConfigMenu();
    virtual void onOptions(eng::Ref* sender);
    virtual void onPostGameClose(eng::Ref* payload);
    virtual void onPeerRequestedSetupData(eng::Ref* payload);
    virtual void onLobbyStatus(eng::Ref* payload);
    virtual void onReceiveIM(eng::Ref* payload);
    virtual void onPeerFriendRequest(eng::Ref* payload);
    virtual void onPeerFriendChange(eng::Ref* payload);
    virtual void onPeerFriendRequestResponse(eng::Ref* payload);
    virtual FriendListObject getFriendFromPeers(const std::string& peerId);
    virtual void onReady(eng::Ref* sender);
    virtual void onExitGame(eng::Ref* sender);
    virtual void onChat(eng::Ref* sender);
    virtual void onInvite(eng::Ref* sender);
    virtual void onSearch(eng::Ref* sender);
    virtual void viewUpdateStep(float dt);
    virtual void pingUpdateStep(float dt);
    virtual void addIMRow(const std::string& text, bool playSound, bool highlight);
    virtual void endSearch();
    virtual void searchBegan();
    virtual void beginSearch();
    virtual void onConfirmedExitGame();
    virtual void onConfirmedExitGameCustom();
    virtual void setLobbyDelegate(LobbyDelegate* delegate) { this->delegate = delegate; }

    // The chat strip.
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned int idx) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void editBoxReturn(eng::EditBox* box) override;
    void messageBoxHandlerFriendRequest(int button, const std::string& peerId);

    // Read by tests and by the host's scripts.
    const std::map<std::string, eng::RefPtr<LobbyRow>>& getRows() const { return rows; }
    std::vector<LobbyRow*> getPlacedRows() const { return placed; }
    eng::LabelTTF* getStatusLabel() const { return statusLabel; }
    eng::LabelAtlas* getReadyLabel() const { return readyLabel; }
    eng::Menu* getReadyButton() const { return readyButton; }
    eng::Menu* getExitButton() const { return exitButton; }
    eng::Menu* getOptionsButton() const { return optionsButton; }
    eng::Node* getControls() const { return controls; }
    LobbyOptionsLayer* getOptionsLayer() const { return optionsLayer; }
    PostGameScreen* getResultsPanel() const { return resultsPanel; }
    eng::LabelAtlas* getChatFilterNotice() const { return chatFilterNotice; }
    eng::EditBox* getChatBox() const { return chatBox; }
    eng::TableView* getChatList() const { return chatList; }
    const eng::Array* getChatLines() const { return chatLines.get(); }
    float getCountdown() const { return countdown; }
    bool isAllReady() const { return allReady; }
    bool isLeaving() const { return leaving; }
    float getTimeInLobby() const { return timeInLobby; }
    // The alerts this lobby opened that are still open.
    std::vector<AMessageBox*> getOpenAlerts() const;

  protected:
    // Opens an alert whose answer (the button index) goes to `answer` while
    // this lobby lives; the lobby dismisses it when it is left.
    AMessageBox* openAlert(const std::string& title, const std::string& message,
                           std::initializer_list<const char*> buttons, std::function<void(int)> answer);
    void dismissAlerts();
    // A control of `controls`: a button with its handler, and its caption.
    eng::Menu* addButton(const char* frame, const eng::Point& at, void (PlayerLobby::*handler)(eng::Ref*));
    eng::LabelAtlas* addCaption(const char* text, const eng::Point& at);
    eng::Sprite* addIcon(const char* frame, const eng::Point& at);
    void observe(const char* name, void (PlayerLobby::*handler)(eng::Ref*));
    void removeRow(const std::string& key);
    // The countdown by `allReady`: back to 10 while not everyone is ready, else
    // down to the start, the last 5 s in red without the ready and options buttons.
    void runCountdown(float dt);
    bool ownRowReady();

    bool leaving = false;
    bool exitConfirmPending = false;
    bool signInAlertPending = false;
    PostGameScreen* resultsPanel = nullptr;
    eng::TableView* chatList = nullptr;
    eng::RefPtr<eng::Array> chatLines;
    eng::EditBox* chatBox = nullptr;
    eng::ScrollView* playerList = nullptr;
    eng::Menu* readyButton = nullptr;
    eng::LabelAtlas* readyLabel = nullptr;
    eng::Menu* exitButton = nullptr;
    eng::Node* exitLabel = nullptr;
    eng::Menu* inviteButton = nullptr;
    eng::LabelAtlas* inviteLabel = nullptr;
    eng::Menu* searchButton = nullptr;
    eng::LabelAtlas* searchLabel = nullptr;
    std::map<std::string, eng::RefPtr<LobbyRow>> rows;
    eng::LabelTTF* statusLabel = nullptr;
    std::string playerName;
    std::string playerGid;
    eng::LabelAtlas* chatFilterNotice = nullptr;
    eng::Menu* optionsButton = nullptr;
    eng::Sprite* optionsIcon = nullptr;
    eng::Menu* chatButton = nullptr;
    eng::Sprite* chatIcon = nullptr;
    eng::Node* controls = nullptr;
    float countdown = kCountdownSeconds;
    bool allReady = false;
    bool leadsSearch = false;
    int onlinePlayers = 0;
    eng::Point searchLabelHome;
    eng::Point readyLabelHome;
    float searchAnimTime = 0;
    float timeInLobby = 0;
    int listTop = 240;
    float unknownRowPresent = 0;
    LobbyOptionsLayer* optionsLayer = nullptr;
    eng::Point centre;
    AMessageBox* friendRequestAlert = nullptr;
    LobbyDelegate* delegate = nullptr;

    // The rows placed by the last pass, in screen order.
    std::vector<LobbyRow*> placed;
    // Open alerts, and the peers whose friend request is on screen.
    std::vector<eng::RefPtr<AMessageBox>> alerts;
    std::map<std::string, AMessageBox*> friendRequestAlerts;
    bool timersRunning = false;
};
