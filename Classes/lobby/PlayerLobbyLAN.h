#pragma once
// The lobby of a local-network match. The hosting device owns the room: it
// chooses the settings on the room settings overlay, announces them once a
// second, may start alone (after "Confirm Start"), boots players and turns
// away clients too old to play. Joiners show the host's settings as they
// arrive. Everybody may send another player a friend request from his row,
// and the host's relay server closing the connection ends the lobby.
#include <set>
#include <string>

#include "engine/Ref.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/PlayerLobby.h"

class GameCustomizeLayer;
class PlayerLobbyLAN : public PlayerLobby {
  public:
    static constexpr int kDefaultRoomPlayers = 12;
    static constexpr int kDefaultMatchSeconds = 390;

    static PlayerLobbyLAN* create();
    bool init() override;

    void alertResponse(int button) override;
    void entered() override;
    void updateLabels() override;
    void addLobbyRow(const std::string& peerId) override;
    void updateButtonVisibility() override;
    void updateCountDown(float dt) override;
    void setMapName(const std::string& name, int rowIndex) override;
    void updateReadyLabel() override;
    void onPlayerDisconnected(eng::Ref*) override {}
    void initMenu() override;
    void onReady(eng::Ref* sender) override;

    void updateCustomData();
    void onSetCustomGameData(eng::Ref* payload);
    void onCustomize(eng::Ref*);
    void onAfterCustomize(eng::Ref*);
    void onDisconnected(eng::Ref*);
    void onLobbyRowSelected(LobbyRow* row);
    void onPlayerDetail(eng::Ref*);
    void onBeforeRemoveLobbyPlayer(eng::Ref* payload);
    void messageBoxHandlerLocal(int button);
    void messageBoxHandlerHosted(int button);
    void messageBoxHandlerKick(int button);
    void messageBoxHandlerDetail(int button);

    // Whether the peer's client is too old to play here: its set-up came
    // without the version mark. A peer whose set-up has not arrived yet is
    // not judged.
    static bool isTooOld(const eng::Array* record);

    // Read by tests and by the host's scripts.
    int getRoomMaxPlayers() const { return roomMaxPlayers; }
    bool isRoomDataPending() const { return roomDataPending; }
    GameCustomizeLayer* getCustomizeLayer() const { return customizeLayer; }
    eng::LabelTTF* getMapNameLabel() const { return room.mapName; }
    eng::LabelTTF* getPlayersLabel() const { return room.players; }
    eng::LabelTTF* getGameTimeLabel() const { return room.gameTime; }
    eng::LabelTTF* getGameTypeLabel() const { return room.gameType; }
    eng::Menu* getCustomizeButton() const { return customizeButton; }
    eng::Sprite* getMapMinimap() const { return room.minimap; }

  private:
    // The summary, the mode globals and the relay's limit from these settings.
    void applyRoomSettings(int map, int time, int type);
    // The version check of one placed row (host only).
    void checkVersion(LobbyRow* row);
    bool isAloneAndNotReady();

    int roomMaxPlayers = kDefaultRoomPlayers;
    bool roomDataPending = true;
    bool startConfirmPending = false;
    lobbyui::RoomSummary room;
    eng::Menu* customizeButton = nullptr;
    GameCustomizeLayer* customizeLayer = nullptr;
    // Peers already told in the chat that their client is too old.
    std::set<std::string> turnedAway;
};
