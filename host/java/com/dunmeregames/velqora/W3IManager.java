package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/**
 * The offer wall. Every call is recorded. The interstitial closes at once,
 * reporting state 1, unless a test scripts the answer of
 * "W3IManager.ShowNonRewardInterstitialAd": "none" reports state 0 (none was
 * available), "silent" reports nothing (a service that never calls back).
 */
public final class W3IManager {
    private W3IManager() {}

    public static void PreFetchNonRewardInterstitialAd() {
        Recorder.record("W3IManager.PreFetchNonRewardInterstitialAd");
    }

    public static void RedeemCurrency() {
        Recorder.record("W3IManager.RedeemCurrency");
    }

    public static void ShowNonRewardInterstitialAd() {
        Recorder.record("W3IManager.ShowNonRewardInterstitialAd");
        String answer = Recorder.answer("W3IManager.ShowNonRewardInterstitialAd", "shown");
        if (answer.equals("silent")) {
            return;
        }
        nativeIntersialCallBack(answer.equals("none") ? 0 : 1);
    }

    private static native void nativeIntersialCallBack(int state);
}
