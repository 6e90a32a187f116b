#pragma once
// The lobby of a player-made room on a custom game server. It connects to
// the chosen server, answers the server's request with the room to create or
// join (as the network manager holds it), shows the room's settings as the
// server announces them, lets the room's host change them in the room
// settings overlay and boot or ban players, follows the server's countdown
// and start, shows a notice while a match already runs in the room, and goes
// back to the custom server list when the link fails or the server sends the
// player away.
//
// Who hosts is what the server last announced: the player is the host only
// while his peer id is the room host's, never from a local-network flag left
// over from another screen.
#include <string>

#include "engine/Ref.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/PlayerLobby.h"

namespace eng {
class LabelTTF;
class Menu;
class Sprite;
}  // namespace eng

class GameCustomizeLayer;

class PlayerLobbyOnlineHostedCustom : public PlayerLobby {
  public:
    static constexpr float kServerPollSeconds = 30;
    static constexpr float kFirstPollAt = 25;
    static constexpr float kStatusCycleSeconds = 10;

    static PlayerLobbyOnlineHostedCustom* create();
    bool init() override;

    void alertResponse(int button) override;
    void entered() override;
    void addLobbyRow(const std::string& peerId) override;
    void updateButtonVisibility() override;
    void updateCountDown(float dt) override;
    void setMapName(const std::string&, int) override {}
    void updateReadyLabel() override;
    void updateMenuVisibility() override;
    void onPlayerDisconnected(eng::Ref*) override {}
    void initMenu() override;
    LobbyOptionsLayer* createOptionsLayer() override;
    void onReady(eng::Ref* sender) override;
    void onExitGame(eng::Ref* sender) override;

    void onRequestCustomStatus(eng::Ref*);
    void onSetCustomGameData(eng::Ref* payload);
    void onStartCountDown(eng::Ref*);
    void onCancelCountDown(eng::Ref*);
    void onStartGame(eng::Ref*);
    void onServerDisconnected(eng::Ref* payload);
    void onConnectionFalied(eng::Ref*);
    void onConnectionLost(eng::Ref*);
    void onServerPlayerCountUpdate(eng::Ref* payload);
    void onLobbyClosed(eng::Ref*);
    void onServerStatus(eng::Ref* payload);
    void onCustomize(eng::Ref*);
    void onAfterCustomize(eng::Ref*);
    void onLobbyRowSelected(LobbyRow* row);
    void onPlayerDetail(eng::Ref*);
    void onBeforeRemoveLobbyPlayer(eng::Ref* payload);
    void messageBoxHandlerHosted(int button);
    void messageBoxHandlerKick(int button);
    void messageBoxHandlerDetail(int button);

    // The player hosts the room: his peer id is the one the server announced.
    bool isRoomHost() const;

    eng::LabelTTF* getMapNameLabel() const { return room.mapName; }
    eng::LabelTTF* getPlayersLabel() const { return room.players; }
    eng::LabelTTF* getGameTimeLabel() const { return room.gameTime; }
    eng::LabelTTF* getServerLabel() const { return serverLabel; }
    eng::LabelTTF* getCentreNotice() const { return centreNotice; }
    eng::LabelTTF* getGameTypeLabel() const { return room.gameType; }
    eng::Menu* getCustomizeButton() const { return customizeButton; }
    eng::Sprite* getMapMinimap() const { return room.minimap; }
    GameCustomizeLayer* getCustomizeLayer() const { return customizeLayer; }
    int getRoomMaxPlayers() const { return roomMaxPlayers; }
    int getPopulationCount() const { return populationCount; }
    bool isServerLost() const { return serverLost; }
    bool isJoining() const { return joining; }
    float getJoinWaitTime() const { return joinWaitTime; }
    const std::string& getHostLine() const { return hostLine; }
    const std::string& getRoomLine() const { return roomLine; }
    const std::string& getServerLine() const { return serverLine; }

  private:
    void failureAlert(const std::string& title, const std::string& text);
    // The room settings overlay shows the announced settings.
    void fillCustomizeLayer(int map, int players, int seconds, bool isPrivate);

    float statusCycleTime = 0;
    float serverPollTime = kFirstPollAt;
    float joinWaitTime = 0;
    int populationCount = 0;
    int roomMaxPlayers = 0;
    bool serverLost = false;
    bool joining = false;
    std::string hostLine;
    std::string roomLine;
    std::string serverLine;
    lobbyui::RoomSummary room;
    eng::LabelTTF* serverLabel = nullptr;
    eng::LabelTTF* centreNotice = nullptr;
    GameCustomizeLayer* customizeLayer = nullptr;
    eng::Menu* customizeButton = nullptr;
};
