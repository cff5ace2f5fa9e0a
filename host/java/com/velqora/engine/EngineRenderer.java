package com.velqora.engine;

import com.velqora.host.Recorder;

/**
 * The renderer's entry into the native engine, called on the GL thread: the
 * start-up native when the GL surface is created (again after the context was
 * recreated), one frame, touches in surface pixels with the origin at the top
 * left, typed text and the delete key, and the activity's pause and resume.
 * The library opens and closes the soft keyboard through setKeyboardState;
 * the host sends typed text only while it is open.
 */
public final class EngineRenderer {
    private static volatile boolean keyboardShown;

    private EngineRenderer() {}

    /** The library opens (true) or closes the soft keyboard. Recorded. */
    public static void setKeyboardState(boolean open) {
        Recorder.record("EngineRenderer.setKeyboardState", Boolean.toString(open));
        keyboardShown = open;
    }

    public static boolean isKeyboardShown() {
        return keyboardShown;
    }

    public static native void nativeInsertText(String text);

    public static native void nativeDeleteBackward();

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
}
