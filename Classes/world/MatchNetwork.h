#pragma once
// The network calls of the match world, in one place: the periodic sends of
// the stage, the per-frame receive pump and the match state. They go to the
// shared NetworkManager; the sends and the pump are no-ops until the
// networking code gives the manager its messages.
#include <string>

class MatchNetwork {
  public:
    // The local soldier's location message; keyUpdate marks a key update.
    static void sendPositionData(float dt, bool keyUpdate);
    static void sendPing();
    static void sendPlayerEnteredGame();
    // Receives and applies the queued game messages.
    static void updateNetworkObjects(float dt);

    static bool isInGame();
    static void setInGame(bool inGame);
    static void endMatch();
    static bool isUsingHostedServer();
};
