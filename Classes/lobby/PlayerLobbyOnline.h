#pragma once
// The lobby of matches in the platform's real-time rooms: online co-op
// survival and online matches without hosted servers. Players are found with
// the base lobby's SEARCH (automatic matching) and INVITE; the device whose
// row sorts first keeps the search running. It shows the players online (or
// that the room is complete), picks a map by the clock (the room plays the
// map of the first-sorted player), starts no countdown while an online match
// still searches for more players, un-readies a player left alone, and
// leaves the room when its last peer has gone.
#include <cstdint>

#include "lobby/PlayerLobby.h"

class PlayerLobbyOnline : public PlayerLobby {
  public:
    static PlayerLobbyOnline* create();
    bool init() override;

    void onPlayerDisconnected(eng::Ref* payload) override;
    void updateCountDown(float dt) override;
    void alertResponse(int button) override;
    void updateReadyLabel() override;
    void onServerPlayerCountUpdate(eng::Ref* payload);

    // The map an online match announces when the lobby is set up at `seconds`.
    static std::string chooseMap(int64_t seconds);
    int getOnlinePlayers() const { return onlinePlayers; }
};
