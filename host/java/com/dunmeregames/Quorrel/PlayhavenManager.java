package com.dunmeregames.Quorrel;

import com.velqora.host.Recorder;

/** The ad placements: every placement asked for is recorded. */
public final class PlayhavenManager {
    private PlayhavenManager() {}

    public static void PlayhavenPublisherContent(String placement) {
        Recorder.record("PlayhavenManager.PlayhavenPublisherContent", placement);
    }
}
