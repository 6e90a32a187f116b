package com.corvanta.kv2;

import java.util.ArrayList;
import java.util.List;

/**
 * An older activity: it lacks getApplicationVersionName, isConnected,
 * isGpgReady, requestLeaderboardScore and isAppInstalled, so the library must
 * fall back to its defaults.
 */
public class KV2Activity {
    private static final List<String> calls = new ArrayList<>();

    public static synchronized void record(String call) { calls.add(call); }
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void reportEvent(String name, String text) { record("reportEvent(" + name + "," + text + ")"); }
    public static void openUri(String uri) { record("openUri(" + uri + ")"); }
    public static String getApplicationVersionCode() {
        record("getApplicationVersionCode()");
        return "77";
    }
    public static void requestIdentity() { record("requestIdentity()"); }
    public static void sessionRequestCompleted(boolean success) { record("sessionRequestCompleted(" + success + ")"); }
}
