package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/**
 * The offer wall. Every call is recorded. The interstitial closes at once,
 * reporting state 1, unless a test scripts the answer of
 * "W3IManager.ShowNonRewardInterstitialAd": a number is the state reported,
 * "none" reports state 0 (none was available), "silent" reports nothing (a
 * service that never calls back). A redemption reports the scripted answer of
 * "W3IManager.RedeemCurrency" (0 unless scripted). Both answers come from a
 * thread of their own, as the service's do; the call returns once it is done.
 */
public final class W3IManager {
    private W3IManager() {}

    public static void InitW3i(String appId, String deviceId) {
        Recorder.record("W3IManager.InitW3i", appId, deviceId);
    }

    public static void PreFetchNonRewardInterstitialAd() {
        Recorder.record("W3IManager.PreFetchNonRewardInterstitialAd");
    }

    public static void ShowOfferWall() {
        Recorder.record("W3IManager.ShowOfferWall");
    }

    public static void ShowFeaturedOffer() {
        Recorder.record("W3IManager.ShowFeaturedOffer");
    }

    public static void RedeemCurrency() {
        Recorder.record("W3IManager.RedeemCurrency");
        final int coins = parse(Recorder.answer("W3IManager.RedeemCurrency", "0"), 0);
        onOwnThread(() -> nativeRedeemCurrencyCallBack(coins));
    }

    public static void ShowNonRewardInterstitialAd() {
        Recorder.record("W3IManager.ShowNonRewardInterstitialAd");
        String answer = Recorder.answer("W3IManager.ShowNonRewardInterstitialAd", "shown");
        if (answer.equals("silent")) {
            return;
        }
        final int state = answer.equals("none") ? 0 : parse(answer, 1);
        onOwnThread(() -> nativeIntersialCallBack(state));
    }

    private static int parse(String text, int fallback) {
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private static void onOwnThread(Runnable work) {
        Thread t = new Thread(work, "W3IManager-callback");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static native void nativeIntersialCallBack(int state);

    private static native void nativeRedeemCurrencyCallBack(int coins);
}
