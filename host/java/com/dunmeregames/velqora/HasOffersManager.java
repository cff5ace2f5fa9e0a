package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/** Install tracking. Every call is recorded. */
public final class HasOffersManager {
    private HasOffersManager() {}

    public static void TrackInstall() {
        Recorder.record("HasOffersManager.TrackInstall");
    }
}
