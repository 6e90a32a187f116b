#pragma once
// --lan: the desktop host's part in a local-network match, standing in for
// the lobby. The hosting side hosts a game; the joining side searches and
// joins the first game it finds, and a watching side does the same as a
// spectator. Each side introduces itself (player setup)
// to every player that arrives and says on standard error who it met, so
// that a run shows the two joined one match through the host's relay server.
#include <string>

#include "HostOptions.h"

namespace host {

class LocalNetworkPlay {
  public:
    static constexpr const char* kSessionName = "kv2host game";
    static constexpr int kMaxPlayers = 8;
    // The team of a player without one: a spectator.
    static constexpr int kSpectatorTeam = -1;

    explicit LocalNetworkPlay(const HostOptions& options) : options_(options) {}
    ~LocalNetworkPlay();
    LocalNetworkPlay(const LocalNetworkPlay&) = delete;
    LocalNetworkPlay& operator=(const LocalNetworkPlay&) = delete;

    // Before launch: the stored settings the network manager reads when it is made.
    static void store(const HostOptions& options);
    // After the match has opened: host, or start searching.
    void start();
    // At the end of the run: says this side's id and the players it plays
    // with, then leaves the game so that the others hear of it at once.
    void finish();

  private:
    void playerArrived(const std::string& id);

    HostOptions options_;
    bool started_ = false;
    bool joining_ = false;
};

}  // namespace host
