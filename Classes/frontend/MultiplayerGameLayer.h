#pragma once
// The connection menu, after co-op or deathmatch was chosen: quick play on
// the game servers (not for co-op) or the local network, and a way to sign
// out of the platform's game service. ONLINE (the platform's rooms) is not
// offered: it says so. Every 0.25 s it follows the game-service sign-in.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

namespace eng {
class Sprite;
}

class MultiplayerGameLayer : public screenkit::NamedLayer {
  public:
    // A new scene holding a fresh MultiplayerGameLayer.
    static eng::Scene* scene();
    static MultiplayerGameLayer* create();
    bool init() override;

    const char* screenName() const override { return "connection-menu"; }
    void keyBackClicked() override;

    void onOnlineGP(eng::Ref*);
    void onOnlineQP(eng::Ref*);
    void onLocal(eng::Ref*);
    void onLogoutGP(eng::Ref*);
    void onBack(eng::Ref*);
    void onPromotion(eng::Ref*);
    // The game-service sign-in state on the ONLINE and LOGOUT buttons.
    void updateStep(float dt);

    bool isLeaving() const { return leaving_; }
    const screenkit::FrontButton& getOnlineButton() const { return online_; }
    // Null in co-op, which has no quick play here.
    const screenkit::FrontButton& getQuickPlayButton() const { return quickPlay_; }
    const screenkit::FrontButton& getLocalButton() const { return local_; }
    const screenkit::FrontButton& getLogoutButton() const { return logout_; }
    eng::Sprite* getOnlineMark() const { return onlineMark_; }

  private:
    screenkit::FrontButton online_, quickPlay_, local_, logout_;
    eng::Sprite* onlineMark_ = nullptr;
    bool leaving_ = false;
};
