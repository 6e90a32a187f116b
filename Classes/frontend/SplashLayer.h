#pragma once
// The title screen, the program's first: it starts the services every later
// screen relies on (the sound front end and the title music, the stored
// control layout, the game-service sign-in, NAT type detection, the
// reachability monitor), signs in to the account quietly when credentials
// are stored, and from the moment that sign-in has settled runs the network
// manager's step every frame and takes a tap, which fades to the main menu.
//
// One quiet sign-in per visit: a failed one shows the account client's one
// alert and the screen waits for its answer instead of sending another. The
// sign-in settles on the account client's outcome notifications, and also
// when the client goes idle with no sign-in pending (a profile download
// answered 204 posts no profile notification).
#include <functional>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

class SplashLayer : public screenkit::NamedLayer {
  public:
    // What the screen asks of the account client: the real client by
    // default; tests give their own.
    struct Account {
        std::function<bool()> isRequestingWebService;
        std::function<bool()> hasCredentials;
        std::function<bool()> isSignInPending;
        std::function<void()> quietLogin;
        std::function<void()> markScoresDirty;
        static Account real();
    };
    static constexpr float kPulseDelay = 4.3f;

    static eng::Scene* scene();
    static SplashLayer* create();
    static SplashLayer* create(Account account);
    ~SplashLayer() override;
    bool init() override;

    const char* screenName() const override { return "title"; }

    void updateStep(float dt);
    void loadSoundsThread();
    void onProceed(eng::Ref*);
    void onLoginComplete(eng::Ref*);

    bool isSoundsLoaded() const { return soundsLoaded_; }
    bool isSignInSettled() const { return signInSettled_; }
    bool isLeaving() const { return leaving_; }
    bool hasTriedSignIn() const { return triedSignIn_; }
    eng::LabelAtlas* getStartPrompt() const { return startPrompt_; }
    eng::LabelAtlas* getLoadingLabel() const { return loadingLabel_; }
    eng::LabelAtlas* getVersionLabel() const { return versionLabel_; }
    eng::Sprite* getSpinner() const { return spinner_; }

  private:
    void build();
    void settle();

    Account account_;
    eng::LabelAtlas* versionLabel_ = nullptr;
    eng::LabelAtlas* startPrompt_ = nullptr;
    eng::LabelAtlas* loadingLabel_ = nullptr;
    eng::Sprite* spinner_ = nullptr;
    float pulseTimer_ = 0;
    bool soundsLoaded_ = false;
    bool signInSettled_ = false;
    bool triedSignIn_ = false;
    bool leaving_ = false;
};
