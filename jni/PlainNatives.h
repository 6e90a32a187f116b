#pragma once
// The natives as plain C++ functions, for the desktop host, which has no Java
// VM and so cannot go through the JNI entry points of main.cpp. Each JNI
// entry point converts its Java arguments (strings to UTF-8, booleans) and
// forwards to the function of the same name here. Natives that only take a
// Java object (nativeSetActivity, nativeSetAssetManager) have no plain form.
#include <functional>
#include <string>

namespace kv2::natives {

// The engine renderer's natives: nativeInit with the surface size in pixels
// (first call launches, later calls run the reload path), nativeRender,
// nativeOnPause and nativeOnResume.
void rendererInit(int width, int height);
void rendererRender();
void rendererPause();
void rendererResume();

// Natives of com/corvanta/kv2/KV2Activity.
bool isPlatformAmazon();
void setGpgsReadyState(bool ready);
void initGPGS();
void onActivityResult();
void onActivityCreated();
void onActivityDestroyed();
void onActivityPausedDueToScreenLock();
void onActivityPaused();
void onActivityResumed();
void onActivitySaveInstanceState();
void onActivityStarted();
void onActivityWillStop();
void onActivityStopped();
void resetInterstitial();
void initSession();
void setIdentity(const std::string& claimedIdentity, const std::string& deviceIdentity);
std::string getClaimedIdentity();
void login(const std::string& email, const std::string& code);
void fetchAllAchievementsCallback(bool success, const std::string& achievementId, int steps, int totalSteps);

// What the desktop host does in place of the activity's Java side. The
// platform bridges call these only when no Java VM exists (QLWebView's
// showWebView/updateURL and ApplicationInterface::openURL: openUrl;
// ApplicationInterface::exit: requestExit); an empty function means the call
// is skipped as without a VM.
struct DesktopActivity {
    std::function<void(const std::string& url)> openUrl;
    std::function<void()> requestExit;
};
void setDesktopActivity(DesktopActivity activity);
const DesktopActivity& desktopActivity();

}  // namespace kv2::natives
