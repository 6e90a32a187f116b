#pragma once
// The one place where the game reaches the platform: client identities,
// diagnostics, event reports, advertising, store links, base64, the
// enciphered text storage, display factors and platform constants. Most
// operations call static methods of the activity; a method the activity lacks
// is skipped and gives false or "".
#include <string>

class QuitAdCheckInterface;

class ApplicationInterface {
  public:
    // Identities (cached; stored in "ClaimedClientIdentityClear" and "DeviceIdentityClear").
    static std::string getClaimedClientIdentity();
    static std::string getDeviceIdentity();
    static void setClaimedClientIdentity(const std::string& identity);
    static void setDeviceIdentity(const std::string& identity);
    static bool hasClaimedClientIdentity() { return !getClaimedClientIdentity().empty(); }
    static bool hasDeviceIdentity() { return !getDeviceIdentity().empty(); }
    static void clearIdentity();
    static bool requiresClaimedClientIdentity() { return true; }
    static void pickClaimedClientIdentity();
    static std::string getClaimedAvatarName();
    // Forgets the cached identities so that the next read goes to the settings (tests).
    static void resetIdentityCache();

    // Display and platform constants.
    static bool isTabletDisplay();
    static float aspectCorrection();
    static float viewFactor();
    static int getPlatformId() { return 10; }
    static int getOSType() { return 1; }
    static bool isBigEndian() { return false; }
    static int getPlatformDiagnosticVersion() { return 1; }
    static std::string getPlatformSharedIdentity() { return ""; }
    static std::string getPlatformDeviceIdentity() { return ""; }
    static std::string getEncodedPlatformSpecificDiagnosticMessageBody() { return ""; }
    static int getMapCount();
    static void setShowNavBar(bool) {}
    static void enableBlueToothMonitor() {}
    static bool isBlueToothEnabled() { return false; }
    static void initVideoRecording() {}
    static bool startVideoRecording() { return false; }
    static bool stopVideoRecording(bool) { return false; }
    static bool showVideoRecordingInterface() { return false; }
    static bool isVideoRecording() { return false; }
    // Shows why recording is unavailable; false.
    static bool isVideoRecordingAvailable();
    static void exit();

    // Activity texts.
    static std::string getAppVersion();
    static std::string getAppBuild();
    static std::string getPlatformOSVersion();
    static std::string getPlatformModel();
    static std::string getPackageName();
    static std::string getApplicationLabel();
    static std::string getThirdPartyConfigDiagnostic();
    static std::string getAdIds();
    static bool isGpgsInstalled();
    static bool isGpgsReady();
    static bool initGPGS();

    // Base64 (standard alphabet, "=" padding, no line breaks).
    static std::string base64StringEncode(const std::string& bytes);
    // "" for text that is not base64.
    static std::string base64StringDecode(const std::string& text);

    // Event reports: lines of key, "<<::>>", value and "\n"; values are escaped
    // so that they cannot start lines or keys of their own.
    static void reportEvent(const std::string& name, const std::string& text);
    static void reportHttpError(const std::string& action, int code, const std::string& error);
    static void reportLogin(int code, const std::string& error, bool success);
    static void reportLoginRetry(int code, const std::string& error, int retryCount);
    static void reportLogout();
    static void reportAppConfigRequestCompleted(bool success);
    static void updateWithAppConfig(const std::string& config);
    // One "key<<::>>value\n" line with the value escaped.
    static std::string eventLine(const std::string& key, const std::string& value);

    // Diagnostics.
    static std::string getFullDiagnosticProperties();
    static std::string getDiagnosticProperties();

    // Advertising and cross-promotion.
    static void createAdBanner();
    static void removeAdBanner();
    static void prepareInterstitial();
    static void showInterstitial();
    static bool checkQuitEarlyAd(QuitAdCheckInterface* listener);
    static bool canOpenApp(const std::string& package);
    static void openURL(const std::string& uri);
    static bool hasFenwhistleInstalled() { return canOpenApp("com.corvanta.pq"); }
    static bool hasTamberlineInstalled() { return canOpenApp("com.corvanta.wlt"); }
    static bool hasBrambletonInstalled() { return canOpenApp("com.elmshaw.kvx"); }
    static bool hasQuillmoorInstalled() { return canOpenApp("com.elmshaw.kvxfree"); }
    static void openBrambletonAppLink() { openURL("market://details?id=com.elmshaw.kvx"); }
    static void openQuillmoorAppLink() { openURL("market://details?id=com.elmshaw.kvxfree"); }
    static void openFenwhistleLink() { openURL("market://details?id=com.corvanta.fenwhistle"); }
    static void openTallowTroopLink() { openURL("market://details?id=com.corvanta.kv2"); }
    static void openDeveloperLink() { openURL(kDeveloperLink); }
    static void openTamberlineLink() { openURL(kDeveloperLink); }
    static void openHarrowgateLink() { openURL(kDeveloperLink); }
    static void openLindquayLink() { openURL(kDeveloperLink); }
    static void openMarrowbyLink() { openURL(kDeveloperLink); }
    static void openOskelLink() { openURL(kDeveloperLink); }
    static bool brambletonIsAvailable() { return true; }
    static bool quillmoorIsAvailable() { return true; }
    static bool fenwhistleIsAvailable() { return false; }
    static bool tamberlineIsAvailable() { return false; }
    static int getRandomAdNumber() { return 1; }
    static std::string getAdSpriteName(int) { return "kvoAd.png"; }
    static void adClicked(int number);

    // Enciphered text storage.
    static std::string storeFile(const std::string& key, const std::string& text);
    static std::string restoreFile(const std::string& key, const std::string& stored);
    // The key text, from the setting "StorageCipherKey".
    static std::string getStorageCipherKey();
    // Stores the enciphered text under the setting; when it cannot be
    // enciphered the stored value is kept and false is returned.
    static bool storeEnciphered(const std::string& settingKey, const std::string& text);
    static std::string restoreEnciphered(const std::string& settingKey);

  private:
    static constexpr const char* kDeveloperLink = "market://search?q=pub:Corvanta+LLC";
};
