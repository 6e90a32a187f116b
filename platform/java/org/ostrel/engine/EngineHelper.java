package org.ostrel.engine;

/** The engine's Java helper; the library takes the app's class loader from it. */
public final class EngineHelper {
    private EngineHelper() {}
}
