package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/** The analytics bridge: events. Every call is recorded (numbers as Java prints doubles). */
public final class GoogleAnalyticsManager {
    private GoogleAnalyticsManager() {}

    public static void LogGAEvent(String category, String action, String label, double value) {
        Recorder.record("GoogleAnalyticsManager.LogGAEvent", category, action, label, Double.toString(value));
    }
}
