package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/** The main activity's statics: quitting and the launched-from-notification flag. Every call is recorded. */
public final class Velqora {
    private static volatile boolean launchFromNotification;

    private Velqora() {}

    public static void QuitGame() {
        Recorder.record("Velqora.QuitGame");
    }

    /** The flag, true when a test scripts it or sets it. */
    public static boolean getIsLaunchFromNotification() {
        Recorder.record("Velqora.getIsLaunchFromNotification");
        return launchFromNotification || Recorder.answerBool("Velqora.getIsLaunchFromNotification", false);
    }

    public static void setIsLaunchFromNotification(boolean flag) {
        Recorder.record("Velqora.setIsLaunchFromNotification", Boolean.toString(flag));
        launchFromNotification = flag;
        if (!flag) {
            Recorder.setAnswer("Velqora.getIsLaunchFromNotification", null);
        }
    }
}
