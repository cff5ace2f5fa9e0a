package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/** Install tracking: the install and named actions. Every call is recorded (amounts as Java prints doubles). */
public final class HasOffersManager {
    private HasOffersManager() {}

    public static void TrackInstall() {
        Recorder.record("HasOffersManager.TrackInstall");
    }

    public static void TrackAction(String action, double amount, String currency) {
        Recorder.record("HasOffersManager.TrackAction", action, Double.toString(amount), currency);
    }

    public static void TrackAction(String action) {
        Recorder.record("HasOffersManager.TrackAction", action);
    }
}
