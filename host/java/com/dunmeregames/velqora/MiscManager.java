package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/** The device side: network state and the alerts. Every call is recorded. */
public final class MiscManager {
    private MiscManager() {}

    /** Network up unless a test scripts "MiscManager.IsConnectedToNetwork" false. */
    public static boolean IsConnectedToNetwork() {
        Recorder.record("MiscManager.IsConnectedToNetwork");
        return Recorder.answerBool("MiscManager.IsConnectedToNetwork", true);
    }

    public static void ShowUpdateAlertView(String title, String message, String button, String url) {
        Recorder.record("MiscManager.ShowUpdateAlertView", title, message, button, url);
    }

    public static void ShowActivityInticator() {
        Recorder.record("MiscManager.ShowActivityInticator");
    }

    public static void HideActivityInticator() {
        Recorder.record("MiscManager.HideActivityInticator");
    }
}
