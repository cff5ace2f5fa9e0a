package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/**
 * The main activity's static side on the host: quitting (the runner sees the
 * activity finish: it goes to the background and the run ends cleanly) and
 * the launched-from-notification flag (false unless a test scripts
 * "Velqora.getIsLaunchFromNotification"). Every call is recorded.
 */
public final class Velqora {
    private static volatile boolean finishing;
    private static volatile Boolean launchedFromNotification;

    private Velqora() {}

    public static void QuitGame() {
        Recorder.record("Velqora.QuitGame");
        finishing = true;
    }

    /** Whether QuitGame was called; the runner asks after every frame. */
    public static boolean isFinishing() {
        return finishing;
    }

    public static boolean getIsLaunchFromNotification() {
        Recorder.record("Velqora.getIsLaunchFromNotification");
        Boolean set = launchedFromNotification;
        return set != null ? set : Recorder.answerBool("Velqora.getIsLaunchFromNotification", false);
    }

    public static void setIsLaunchFromNotification(boolean launched) {
        Recorder.record("Velqora.setIsLaunchFromNotification", Boolean.toString(launched));
        launchedFromNotification = launched;
    }
}
