#pragma once
// The lobby of quick play on the hosted game servers: it loads the server
// list from the web service and connects to a server from it (with retry
// alerts when either fails), shows the connection, the population and the
// server's player count, shows the map the server chose and lets the player
// vote among its three candidates, follows the server's countdown and starts
// the match only on the server's "StartHostedGame". A signed-in player may
// send another player of the room a friend request from that player's row.
#include <string>

#include "engine/Ref.h"
#include "lobby/PlayerLobby.h"
#include "network/web/NetworkManagerRequestDelegate.h"

class MapVoteLayer;
namespace eng {
class MenuItemSprite;
}  // namespace eng

class PlayerLobbyOnlineHosted : public PlayerLobby, public NetworkManagerRequestDelegate {
  public:
    static constexpr float kServerPollSeconds = 30;
    static constexpr float kStatusCycleSeconds = 10;
    static constexpr int kListRetries = 3;

    static PlayerLobbyOnlineHosted* create();
    ~PlayerLobbyOnlineHosted() override;
    bool init() override;

    void exited() override;
    void addLobbyRow(const std::string& peerId) override;
    void updateButtonVisibility() override;
    void updateCountDown(float dt) override;
    void setMapName(const std::string&, int) override {}
    void updateReadyLabel() override;
    void updateMenuVisibility() override;
    void onPlayerDisconnected(eng::Ref*) override {}
    void initMenu() override;
    void onReady(eng::Ref* sender) override;
    void onExitGame(eng::Ref* sender) override;

    void onConfigRequestComplete(bool) override {}
    void onQuickServerRequestComplete(bool success, int status) override;
    void onCustomServerRequestComplete(bool, int) override {}
    void onCustomRoomRequestComplete(bool, int) override {}

    void connectToServer();
    void onVote(eng::Ref*);
    void onAfterMapVote(eng::Ref*);
    void onSetServerMap(eng::Ref* payload);
    void onStartCountDown(eng::Ref*);
    void onCancelCountDown(eng::Ref*);
    void onStartGame(eng::Ref*);
    void onConnectionFalied(eng::Ref*);
    void onConnectionLost(eng::Ref*);
    void onServerPlayerCountUpdate(eng::Ref* payload);
    void onLobbyClosed(eng::Ref*);
    void onServerStatus(eng::Ref* payload);
    void onLobbyRowSelected(LobbyRow* row);
    void onPlayerDetail(eng::Ref*);
    void onBeforeRemoveLobbyPlayer(eng::Ref* payload);
    void messageBoxHandlerServerList(int button);
    void messageBoxHandlerHosted(int button);
    void messageBoxHandlerExit(int button);
    void messageBoxHandlerDetail(int button);

    MapVoteLayer* getMapVoteLayer() const { return mapVoteLayer; }
    eng::LabelAtlas* getMapNameLabel() const { return mapNameLabel; }
    eng::LabelAtlas* getMapVotesLabel() const { return mapVotesLabel; }
    eng::LabelTTF* getServerLabel() const { return serverLabel; }
    eng::LabelTTF* getLoadingLabel() const { return loadingLabel; }
    eng::Menu* getVoteButton() const { return voteButton; }
    bool isListReady() const { return listReady; }
    int getListRetries() const { return listRetries; }
    float getServerPollTime() const { return serverPollTime; }
    int getPopulationCount() const { return populationCount; }
    bool isRequestDelegate() const { return requestDelegate; }

  private:
    void leave();
    void leaveRequestDelegates();

    float statusCycleTime = 0;
    float serverPollTime = 15;
    int populationCount = 0;
    bool connectFailAlertOpen = false;
    bool reconnectFromFirst = false;
    bool listRequestPending = true;
    bool listReady = false;
    int listRetries = 0;
    eng::LabelAtlas* mapNameLabel = nullptr;
    eng::LabelAtlas* mapVotesLabel = nullptr;
    eng::LabelTTF* serverLabel = nullptr;
    eng::Menu* voteButton = nullptr;
    eng::Sprite* mapMinimap = nullptr;
    MapVoteLayer* mapVoteLayer = nullptr;
    eng::LabelTTF* loadingLabel = nullptr;
    bool requestDelegate = false;
};
