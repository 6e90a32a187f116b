#pragma once
// What a lobby asks of the screen that hosts it: the scene changes that leave
// the lobby. A lobby calls its delegate only while one is set.
class LobbyDelegate {
  public:
    virtual void onStartGame() {}
    virtual void onExitGame() {}
    virtual void onSwitchToPeer2Peer() {}
    virtual void onCustomGames() {}

  protected:
    ~LobbyDelegate() = default;
};
