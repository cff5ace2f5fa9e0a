package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/** The analytics bridge: events, custom events and revenue. Every call is recorded (numbers as Java prints doubles). */
public final class GoogleAnalyticsManager {
    private GoogleAnalyticsManager() {}

    public static void LogGAEvent(String category, String action, String label, double value) {
        Recorder.record("GoogleAnalyticsManager.LogGAEvent", category, action, label, Double.toString(value));
    }

    public static void LogEvent(String eventName, String subEvent1, String subEvent2, String subEvent3,
            String value, String level) {
        Recorder.record("GoogleAnalyticsManager.LogEvent", eventName, subEvent1, subEvent2, subEvent3, value, level);
    }

    public static void RevenueTracking(String productId, String title, double price, String transactionId) {
        Recorder.record("GoogleAnalyticsManager.RevenueTracking", productId, title, Double.toString(price),
                transactionId);
    }
}
