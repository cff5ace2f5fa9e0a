package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/** The offer wall. Every call is recorded. */
public final class W3IManager {
    private W3IManager() {}

    public static void PreFetchNonRewardInterstitialAd() {
        Recorder.record("W3IManager.PreFetchNonRewardInterstitialAd");
    }

    public static void RedeemCurrency() {
        Recorder.record("W3IManager.RedeemCurrency");
    }
}
