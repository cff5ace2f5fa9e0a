package com.velqora.host;

/**
 * Loads the game library from Java code, as the app's activity does: the
 * library then belongs to the application's class loader, so the natives of
 * the application's classes are looked up in it.
 */
public final class NativeLoader {
    private NativeLoader() {}

    public static void load(String path) {
        System.load(path);
    }
}
