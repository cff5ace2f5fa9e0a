package com.dunmere.dnmjavalib;

/** The activity's key handling: the back and home keys go to the native library. */
public class DNMActivity {
    protected DNMActivity() {}

    /** True when the game consumed the key. */
    public static native boolean nativeHandleBackButton();

    public static native void nativeHandleHomeButton();
}
