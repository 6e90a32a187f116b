#pragma once
// The application the engine runs: the launch set-up (screen, resources,
// shared globals and tables, observers, first scene) and the reactions to the
// activity's lifecycle (screen lock, background, foreground, termination) and
// to lost connections during a match. An engine node, so that it owns its
// timers and observers.
#include <string>

#include "engine/Application.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

// Node first: the scheduler keys timers and pausing by the node's own address.
class AppDelegate : public eng::Node, public eng::Application {
  public:
    // A screen lock during an online match ends it after this long.
    static constexpr double kScreenLockGrace = 15.0;

    struct ResourceChoice {
        std::string folder;
        float scale;
    };
    // The resource folder and content scale for a frame size in pixels.
    static ResourceChoice chooseResources(const eng::Size& frame, bool retina);
    // Points the ends of a match at the lobby and the menus.
    static void installMatchExits();
    // Fills the control-layout defaults from screenSize and starts the current layout from them.
    static void initializePlatformStartupVariables(bool tablet, bool retina);
    static void loadTextures();
    // The shared tables filled at launch: avatar part and badge rectangles, teams, maps.
    static void fillSharedTables();
    static void unloadTextures();

    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;
    void applicationSignificantTimeChange() override;
    void applicationDidReceiveMemoryWarning() override {}

    void onScreenLockWait(eng::Ref* object);
    void endMatchAfterSleep(float dt);
    void onActivityWillStop(eng::Ref* object);
    void onConnectionLost(eng::Ref* object);
    void onDisconnected(eng::Ref* object);
    void showFailedMessage();
    void showConnectionClosedAlert(float dt);
    void messageBoxHandler(int button, eng::Ref* userObject, eng::Ref* userObject2);

    bool isConnectionFailurePending() const { return connectionFailurePending; }
    bool isResignedActive() const { return resignedActive; }
    bool isEndedByBackground() const { return endedByBackground; }

  private:
    void clearFlags();
    void registerObservers();
    // Ends an online match that the player left; true when one was ended.
    bool endOnlineMatchLeftEarly();
    void scheduleConnectionClosedAlert();
    double clockNow() const;

    bool connectionFailurePending = false;
    bool resignedActive = false;
    bool endedByBackground = false;
    double resignedAt = 0;
};
