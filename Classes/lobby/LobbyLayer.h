#pragma once
// The lobby scene: it picks the lobby of the current game mode and connection
// kind, hosts that one lobby, forwards the screen's enter and exit to it and,
// as its delegate, makes the scene changes that leave it: into the match,
// back to the main menu, or to the custom server list. Every way into a lobby
// (the menus, the browsers, the match after it ends) goes through scene().
#include "PlatformClasses/QuitAdCheckInterface.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "lobby/LobbyDelegate.h"
#include "shell/ScreenKit.h"

class PlayerLobby;
class PostGameScreen;

class LobbyLayer : public screenkit::NamedLayer, public LobbyDelegate, public QuitAdCheckInterface {
  public:
    static constexpr int kLobbyMatchSeconds = 400;
    // The match length a new lobby gives its match; hosts shorten it for trying.
    static void setMatchSeconds(int seconds);
    static int getMatchSeconds();
    // How long a room's match lasts: its time setting, unless the desktop
    // host shortened matches for trying (then that length, whatever the room says).
    static int matchSecondsFor(int roomSeconds);

    // A new scene holding a fresh LobbyLayer.
    static eng::Scene* scene();
    static LobbyLayer* create();
    // The lobby kind for the mode globals and the connection (none when the
    // mode has no lobby); it switches the network manager to platform rooms
    // where that kind needs it.
    static PlayerLobby* createLobby();
    ~LobbyLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* screenName() const override { return "lobby"; }

    void onStartGame() override;
    void onExitGame() override;
    void onSwitchToPeer2Peer() override;
    void onCustomGames() override;
    void onQuitAdCheckFinished() override;

    PlayerLobby* getLobby() const { return lobby.get(); }
    // The results panel of the lobby, when it has one.
    PostGameScreen* getPostGameScreen() const;

  private:
    void leaveTo(eng::Scene* next);

    eng::RefPtr<PlayerLobby> lobby;
};
