#pragma once
// The lobby of co-op survival over the local network. One device hosts (the
// browser's HOST), the others join its session. The map is always "Survival"
// and everyone is on team 1, so there is no search, invitation or team choice.
// The host may start alone after a confirmation; otherwise every player
// ready starts the 10-second countdown.
//
// When the host's relay server closes this device's connection (the host
// left) the lobby says so and leaves, instead of waiting for nobody.
#include "lobby/PlayerLobby.h"

class PlayerLobbyLocalCOOP : public PlayerLobby {
  public:
    static PlayerLobbyLocalCOOP* create();
    bool init() override;

    void entered() override;
    void onReady(eng::Ref* sender) override;
    void alertResponse(int button) override;
    void updateButtonVisibility() override;
    void updateCountDown(float dt) override;
    void updateReadyLabel() override;
    void onPlayerDisconnected(eng::Ref*) override {}
    // The relay server closed the connection, or the link to it was lost.
    void onDisconnected(eng::Ref* payload);

    bool isStartConfirmOpen() const { return startConfirmPending; }
    bool isConnectionLostOpen() const { return connectionLostPending; }

  private:
    bool hostsAlone() const;

    bool startConfirmPending = false;
    bool connectionLostPending = false;
};
