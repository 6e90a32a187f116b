#pragma once
// The natives as plain C++ functions, for the desktop host, which has no Java
// VM and so cannot go through the JNI entry points of main.cpp. Each JNI
// entry point converts its Java arguments (strings to UTF-8, booleans) and
// forwards to the function of the same name here. Natives that only take a
// Java object (nativeSetActivity, nativeSetAssetManager) have no plain form.
#include <string>

#include "PlatformClasses/DesktopActivity.h"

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

}  // namespace kv2::natives
