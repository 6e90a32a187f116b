#pragma once
// The main menu, the hub of the front end: QUICK PLAY, MULTIPLAYER, SOLO PLAY
// and SETTINGS in the centre; the account button (LOGIN or LOGOUT), NEWS,
// HELP and a cross-promotion picture on the right; a status line at the
// bottom tells whether the player is signed in. While shown it keeps the
// profile and the app configuration fresh, shows the unread player messages
// and makes NEWS pulse while there is news the player has not opened. Where
// the buttons lead is in frontend/MenuTargets.h.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Sprite;
}  // namespace eng

class MenuLayer : public screenkit::NamedLayer {
  public:
    // A new scene holding a fresh MenuLayer.
    static eng::Scene* scene();
    static MenuLayer* create();
    ~MenuLayer() override;
    bool init() override;

    const char* screenName() const override { return "main-menu"; }
    void onEnter() override;
    void onExit() override;

    // Buttons and the back key.
    void onQuick(eng::Ref*);
    void onMultiplayer(eng::Ref*);
    void onSolo(eng::Ref*);
    void onAvatar(eng::Ref*);
    void onLogin(eng::Ref*);
    void onHelp(eng::Ref*);
    void onNews(eng::Ref*);
    void onCrossPromoAd(eng::Ref*);
    void keyBackClicked() override;

    // Timers: the refreshes every 0.1 s, the NEWS pulse every frame.
    void updateStep(float dt);
    void updateThrob(float dt);
    void updateLoginStatus();

    void logoutMessageBoxHandler(int button, eng::Ref*, eng::Ref*);
    void helpMessageBoxHandler(int button, eng::Ref*, eng::Ref*);
    void syncSuccessHandler(int button, eng::Ref*, eng::Ref*);
    void onAfterLogin(int, eng::Ref*) {}
    static std::string getDiagnosticBody();

    bool isLeaving() const { return leaving_; }
    eng::LabelTTF* getStatusLine() const { return statusLine_; }
    eng::LabelAtlas* getAccountCaption() const { return account_.caption; }
    eng::LabelAtlas* getNewsCaption() const { return news_.caption; }
    eng::Sprite* getUnreadBadge() const { return badge_; }
    eng::LabelAtlas* getUnreadCount() const { return badgeCount_; }
    eng::Sprite* getSpinner() const { return spinner_; }

  private:
    void build();
    void setPromotionFlags();
    void refreshProfileAndConfiguration();
    void updateUnread();
    // Leaves for a scene sliding in from the right, once.
    bool leaveTo(eng::Scene* scene);

    screenkit::FrontButton quick_, multiplayer_, solo_, settings_, account_, news_, help_;
    eng::Sprite* badge_ = nullptr;
    eng::LabelAtlas* badgeCount_ = nullptr;
    eng::LabelTTF* statusLine_ = nullptr;
    eng::Sprite* spinner_ = nullptr;
    int adNumber_ = 0;
    float throbPhase_ = 0;
    bool leaving_ = false;
};
