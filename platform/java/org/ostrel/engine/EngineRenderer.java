package org.ostrel.engine;

/** The engine's renderer: calls the library when the surface appears and each frame. */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static void surfaceCreated(int width, int height) { nativeInit(width, height); }
    public static void drawFrame() { nativeRender(); }
    public static void paused() { nativeOnPause(); }
    public static void resumed() { nativeOnResume(); }

    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
