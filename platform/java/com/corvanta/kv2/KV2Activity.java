package com.corvanta.kv2;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stand-in for the game's activity: answers the static methods the library
 * calls with configured values, records every call as "method(args)", and
 * drives the library's natives the way the activity's lifecycle would.
 */
public class KV2Activity {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> texts = new HashMap<>();
    private static final Map<String, Boolean> flags = new HashMap<>();

    // Recording and configuration.
    public static synchronized void record(String call) { calls.add(call); }
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
    public static synchronized void setText(String method, String value) { texts.put(method, value); }
    public static synchronized void setFlag(String method, boolean value) { flags.put(method, value); }
    public static synchronized void reset() {
        calls.clear();
        texts.clear();
        flags.clear();
    }
    private static synchronized String text(String method) {
        record(method + "()");
        return texts.getOrDefault(method, "");
    }
    private static synchronized boolean flag(String method, String args) {
        record(method + "(" + args + ")");
        return flags.getOrDefault(method, false);
    }

    // The activity's lifecycle, as it calls the natives.
    public static void drive(String step) {
        switch (step) {
            case "create": nativeSetActivity(new Object()); nativeSetAssetManager(new Object()); nativeOnActivityCreated(); break;
            case "start": nativeOnActivityStarted(); break;
            case "resume": nativeOnActivityResumed(); break;
            case "pause": nativeOnActivityPaused(); break;
            case "screenLock": nativeOnActivityPausedDueToScreenLock(); break;
            case "willStop": nativeOnActivityWillStop(); break;
            case "stop": nativeOnActivityStopped(); break;
            case "destroy": nativeOnActivityDestroyed(); break;
            case "resetInterstitial": nativeResetInterstitial(); break;
            case "initSession": nativeInitSession(); break;
            case "gpgsReady": nativeSetGpgsReadyState(true); break;
            case "gpgsNotReady": nativeSetGpgsReadyState(false); break;
            default: throw new IllegalArgumentException(step);
        }
    }
    // The same from a thread of the activity's own, as Android calls some of them.
    public static void driveOnOwnThread(String step) throws InterruptedException {
        Thread thread = new Thread(() -> drive(step), "activity");
        thread.start();
        thread.join();
    }
    public static void identityPicked(String claimed, String device) { nativeSetIdentity(claimed, device); }
    public static void openedSignInLink(String email, String code) { nativeLogin(email, code); }
    public static String claimedIdentity() { return nativeGetClaimedIdentity(); }
    public static boolean platformIsAmazon() { return nativeIsPlatformAmazon(); }

    // Called by the library.
    public static void reportEvent(String name, String text) { record("reportEvent(" + name + "," + text + ")"); }
    public static void updateWithAppConfig(String config) { record("updateWithAppConfig(" + config + ")"); }
    public static boolean isAppInstalled(String pkg) { return flag("isAppInstalled", pkg); }
    public static void openUri(String uri) { record("openUri(" + uri + ")"); }
    public static void createAdBanner() { record("createAdBanner()"); }
    public static void removeAdBanner() { record("removeAdBanner()"); }
    public static void prepareInterstitial() { record("prepareInterstitial()"); }
    public static void showInterstitial() { record("showInterstitial()"); }
    public static String getApplicationVersionName() { return text("getApplicationVersionName"); }
    public static String getApplicationVersionCode() { return text("getApplicationVersionCode"); }
    public static String getPlatformOsVersion() { return text("getPlatformOsVersion"); }
    public static String getPlatformModel() { return text("getPlatformModel"); }
    public static String getAppPackageName() { return text("getAppPackageName"); }
    public static String getApplicationLabel() { return text("getApplicationLabel"); }
    public static String getThirdPartyConfigDiagnostic() { return text("getThirdPartyConfigDiagnostic"); }
    public static String getAdIds() { return text("getAdIds"); }
    public static void requestIdentity() { record("requestIdentity()"); }
    public static void requestExit() { record("requestExit()"); }
    public static boolean isGooglePlayServicesAvailable() { return flag("isGooglePlayServicesAvailable", ""); }
    public static boolean isGpgReady() { return flag("isGpgReady", ""); }
    public static boolean initGPGS() { return flag("initGPGS", ""); }
    public static void pushAchievementProgress(String id, int percent) {
        record("pushAchievementProgress(" + id + "," + percent + ")");
    }
    public static void fetchAllAchievementsProgress() { record("fetchAllAchievementsProgress()"); }
    public static void submitLeaderboardScore(String id, long score) {
        record("submitLeaderboardScore(" + id + "," + score + ")");
    }
    public static void showGpgsAchievements() { record("showGpgsAchievements()"); }
    public static void showGpgsLeaderboards() { record("showGpgsLeaderboards()"); }
    public static String requestLeaderboardScore(String id) {
        record("requestLeaderboardScore(" + id + ")");
        synchronized (KV2Activity.class) {
            return texts.getOrDefault("requestLeaderboardScore:" + id, texts.getOrDefault("requestLeaderboardScore", ""));
        }
    }
    public static int requestAchievementProgress(String id) {
        record("requestAchievementProgress(" + id + ")");
        return 0;
    }
    public static boolean isConnected() { return flag("isConnected", ""); }
    public static void sessionRequestCompleted(boolean success) { record("sessionRequestCompleted(" + success + ")"); }

    // The library's natives.
    public static native boolean nativeIsPlatformAmazon();
    public static native void nativeSetActivity(Object activity);
    public static native void nativeSetAssetManager(Object assetManager);
    public static native void nativeSetGpgsReadyState(boolean ready);
    public static native void nativeInitGPGS();
    public static native void nativeOnActivityResult();
    public static native void nativeOnActivityCreated();
    public static native void nativeOnActivityDestroyed();
    public static native void nativeOnActivityPausedDueToScreenLock();
    public static native void nativeOnActivityPaused();
    public static native void nativeOnActivityResumed();
    public static native void nativeOnActivitySaveInstanceState();
    public static native void nativeOnActivityStarted();
    public static native void nativeOnActivityWillStop();
    public static native void nativeOnActivityStopped();
    public static native void nativeResetInterstitial();
    public static native void nativeInitSession();
    public static native void nativeSetIdentity(String claimed, String device);
    public static native String nativeGetClaimedIdentity();
    public static native void nativeLogin(String email, String code);
    public static native void nativeFetchAllAchievementsCallback(boolean success, String id, int steps, int total);
}
