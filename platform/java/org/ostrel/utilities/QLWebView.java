package org.ostrel.utilities;

import com.corvanta.kv2.KV2Activity;

/** Stand-in for the web-view helper: records what it is asked to show; opens nothing. */
public class QLWebView {
    private static QLWebView instance = new QLWebView();

    public static void setAvailable(boolean available) { instance = available ? new QLWebView() : null; }
    public static Object getQLWebView() { return instance; }

    public void displayWebView(int x, int y, int width, int height) {
        KV2Activity.record("displayWebView(" + x + "," + y + "," + width + "," + height + ")");
    }
    public void updateURL(String url) { KV2Activity.record("updateURL(" + url + ")"); }
    public void removeWebView() { KV2Activity.record("removeWebView()"); }
}
