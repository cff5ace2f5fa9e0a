package com.velqora.engine;

/**
 * The renderer's entry into the native engine, called on the GL thread: the
 * start-up native when the GL surface is created (again after the context was
 * recreated), one frame, touches in surface pixels with the origin at the top
 * left, and the activity's pause and resume.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
}
