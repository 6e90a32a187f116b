#pragma once
// The program's one application: the host (activity natives or the desktop
// main) creates a subclass and calls run(), which launches it. Lifecycle
// handlers default to doing nothing.
namespace eng {

class Application {
  public:
    // The live application, or nullptr before one is made or after it went.
    static Application* sharedApplication();

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Launch: runs applicationDidFinishLaunching once. Returns 0 on success,
    // 1 when launching failed or had run before.
    int run();
    bool hasLaunched() const { return launched_; }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
    virtual void applicationSignificantTimeChange() {}
    virtual void applicationDidReceiveMemoryWarning() {}

  private:
    bool launched_ = false;
};

}  // namespace eng
