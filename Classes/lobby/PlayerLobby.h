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
    // The options overlay this kind of lobby shows.
    virtual LobbyOptionsLayer* createOptionsLayer();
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
    eng::Menu* getSearchButton() const { return searchButton; }
    eng::Point getReadyLabelHome() const { return readyLabelHome; }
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
    eng::Menu* getPlayerOptionsMenu() const { return playerOptionsMenu.get(); }
    LobbyRow* getPlayerOptionsTarget() const { return playerOptionsTarget.get(); }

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
    bool everyRowReady() const;
    // The countdown once `allReady` is known: reset, count, hide the ready
    // toggle in the last seconds (and close the options overlay when asked),
    // start at 0.
    void runCountdown(float dt, bool closeOptions);
    bool ownRowReady();

    // What the game-server lobbies (quick play, custom rooms) share
    // (PlayerLobbyServerParts.cpp): their button panel around (x0, y0), a
    // right-aligned bottom line, the server's countdown, the selectable rows
    // with the cog of the player options, and the friend request from it.
    void buildServerPanel(float x0, float y0);
    // The room lobbies' CUSTOMIZE under READY, hidden and off until the host may use it.
    eng::Menu* addCustomizeButton(float x0, float y0, std::function<void(eng::Ref*)> pressed);
    eng::LabelTTF* addBottomLine(const std::string& text, float size, float y);
    // One step of the countdown the server runs (allReady while it runs); in
    // its last seconds the line turns red and `lateHidden` hide.
    void followServerCountdown(float dt, std::initializer_list<eng::Node*> lateHidden);
    void addRowSelector(const std::string& peerId, std::function<void(LobbyRow*)> selected);
    void buildPlayerOptions(std::function<void(eng::Ref*)> pressed);
    void showPlayerOptionsOn(LobbyRow* row);
    void hidePlayerOptions();
    // Hides the cog once it has shown long enough.
    void stepPlayerOptions(float dt);
    // The detached target when that player leaves ("BeforePeerDisconnected").
    void forgetPlayerOptionsTarget(eng::Ref* peerIdPayload);
    // The friend request to the target's player, or the alert that says why not.
    void requestFriendOfTarget();
    // Alone in the room: the own row cannot stay ready and READY returns home.
    void unreadyWhenAlone();
    // SEARCH and INVITE, which belong to platform matchmaking, hidden.
    void hideMatchmakingButtons();
    // READY of a server lobby: only while it shows and the options are closed.
    bool readyPressAllowed() const;
    // EXIT of a server lobby: asks first, the answer going to `answer`.
    void confirmExit(std::function<void(int)> answer);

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

    // The cog on a selected row (server lobbies), its row and its clock.
    eng::RefPtr<eng::Menu> playerOptionsMenu;
    eng::RefPtr<LobbyRow> playerOptionsTarget;
    float playerOptionsTime = 0;

    // The rows placed by the last pass, in screen order.
    std::vector<LobbyRow*> placed;
    // Open alerts, and the peers whose friend request is on screen.
    std::vector<eng::RefPtr<AMessageBox>> alerts;
    std::map<std::string, AMessageBox*> friendRequestAlerts;
    bool timersRunning = false;
};
