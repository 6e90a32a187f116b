#pragma once
// The natives the desktop host drives in place of the activity and the
// engine's Java renderer. This base does nothing (the engine demo has no
// library behind it); LibraryNatives forwards to the library.
namespace host {

class ActivityNatives {
  public:
    virtual ~ActivityNatives() = default;

    virtual void rendererInit(int /*width*/, int /*height*/) {}
    virtual void rendererPause() {}
    virtual void rendererResume() {}
    virtual void onActivityCreated() {}
    virtual void onActivityStarted() {}
    virtual void onActivityResumed() {}
    virtual void onActivityPaused() {}
    virtual void onActivityWillStop() {}
    virtual void onActivityStopped() {}
    virtual void onActivityDestroyed() {}
};

}  // namespace host
