#pragma once
// "CUSTOM GAMES" / "Select Server": the game servers that host player-made
// rooms, as the web service lists them. The list is asked for once a visit;
// JOIN hands the touched server to the custom-server connection and opens
// its room list, BACK the main menu. Whoever opens it has selected that
// connection already.
#include <string>

#include "PlatformClasses/QuitAdCheckInterface.h"
#include "engine/Scene.h"
#include "social/BrowserLayer.h"

class ServerRow;

class CustomServerLayer : public BrowserLayer, public QuitAdCheckInterface {
  public:
    static eng::Scene* scene();
    static CustomServerLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* screenName() const override { return "custom-servers"; }

    void onCustomServerRequestComplete(bool success, int status) override;
    void onQuitAdCheckFinished() override;

    void updateStep(float dt);
    void onJoin() override;
    void onBack();
    void addServerRow(const std::string& name, const std::string& address, int players, int maximum);
    ServerRow* getServerRow(size_t index) const;

  private:
    void onListAlert(int button);

    // Held while the early-quit alert is open: its answer reaches this screen.
    eng::RefPtr<CustomServerLayer> quitAdHold_;
};
