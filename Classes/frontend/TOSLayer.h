#pragma once
// The terms gate on the way into play on the game servers: an alert asks the
// player to agree, then the terms page opens in the web view over the screen
// above the BACK and AGREE buttons. AGREE stores the acceptance for good and
// goes on (to the lobby, or to the custom server list); BACK returns to the
// main menu.
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

class AMessageBox;

class TOSLayer : public screenkit::NamedLayer {
  public:
    // The terms page's path on the maker's web site.
    static constexpr const char* kTermsPath = "/Home/Terms";

    static eng::Scene* sceneToQP();
    static eng::Scene* sceneToCG();
    static TOSLayer* create();
    ~TOSLayer() override;
    bool init() override;
    const char* screenName() const override { return "terms"; }

    void onNext(eng::Ref*);
    void onBack(eng::Ref*);
    void messageBoxHandler(int button);
    void setCustom(bool value) { custom = value; }
    bool isLeaving() const { return leaving; }
    // The agreement alert, open until it is answered.
    AMessageBox* getAlert() const { return alert.get(); }

  private:
    bool custom = false;
    bool leaving = false;
    eng::RefPtr<AMessageBox> alert;
};

// The promotion screen: one of the maker's other apps, NOW opening its store
// page and LATER going on. Each showing is counted in the stored settings.
class AdLayer : public screenkit::NamedLayer {
  public:
    static eng::Scene* sceneToQP();
    static eng::Scene* sceneToCG();
    static AdLayer* create();
    bool init() override;
    const char* screenName() const override { return "promotion"; }

    void onAd(eng::Ref*);
    void onLobby(eng::Ref*);
    void setCustom(bool value) { custom = value; }
    int getSlot() const { return slot; }

  private:
    int slot = 0;
    bool custom = false;
    bool leaving = false;
};
