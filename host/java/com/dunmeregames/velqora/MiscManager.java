package com.dunmeregames.velqora;

import com.velqora.host.DocumentsStore;
import com.velqora.host.Recorder;

import java.util.Properties;
import java.util.UUID;

/**
 * The device side: device id, a typed key-value store, the network state,
 * URLs, local notifications, screen sleep, alerts, the activity indicator,
 * the cross-promotion view, the support page and the message forms. Every
 * call is recorded.
 * The device id and the stored values live in the documents folder
 * ("MiscManager.properties"), so a second run of the same folder finds the
 * same device and the same values.
 */
public final class MiscManager {
    private static final DocumentsStore STORE = new DocumentsStore("MiscManager.properties");
    private static final String DEVICE_KEY = "__deviceId";

    private MiscManager() {}

    public static void Init() {
        Recorder.record("MiscManager.Init");
    }

    /** Network up unless a test scripts "MiscManager.IsConnectedToNetwork" false. */
    public static boolean IsConnectedToNetwork() {
        Recorder.record("MiscManager.IsConnectedToNetwork");
        return Recorder.answerBool("MiscManager.IsConnectedToNetwork", true);
    }

    public static void OpenURL(String url) {
        Recorder.record("MiscManager.OpenURL", url);
    }

    public static void SetLocalNotificationForHourlyBonusWithTimeRemaining(int seconds) {
        Recorder.record("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining", Integer.toString(seconds));
    }

    public static void SetLocalNotificationForDailyBonusWithTimeRemaining(int seconds) {
        Recorder.record("MiscManager.SetLocalNotificationForDailyBonusWithTimeRemaining", Integer.toString(seconds));
    }

    public static void ClearAllNotification() {
        Recorder.record("MiscManager.ClearAllNotification");
    }

    public static void SetAutomaticSleepModeDisable(boolean disable) {
        Recorder.record("MiscManager.SetAutomaticSleepModeDisable", Boolean.toString(disable));
    }

    public static void showFBLoginAlertView() {
        Recorder.record("MiscManager.showFBLoginAlertView");
    }

    public static void ShowUpdateAlertView(String title, String message, String button, String url) {
        Recorder.record("MiscManager.ShowUpdateAlertView", title, message, button, url);
    }

    public static void ShowMaintenanceModeAlertView(String title, String message, String button) {
        Recorder.record("MiscManager.ShowMaintenanceModeAlertView", title, message, button);
    }

    public static void ShowActivityInticator() {
        Recorder.record("MiscManager.ShowActivityInticator");
    }

    public static void HideActivityInticator() {
        Recorder.record("MiscManager.HideActivityInticator");
    }

    public static void ShowCrossPromo(String url) {
        Recorder.record("MiscManager.ShowCrossPromo", url);
    }

    public static void ShowSupportTicket(String url) {
        Recorder.record("MiscManager.ShowSupportTicket", url);
    }

    /** The support e-mail form, carrying the player's id; recorded only. */
    public static void ShowEmailUI(String id) {
        Recorder.record("MiscManager.ShowEmailUI", id);
    }

    public static void ShowMessageUI() {
        Recorder.record("MiscManager.ShowMessageUI");
    }

    /** No text messages on a desktop unless a test scripts "MiscManager.IsMessagingSupported" true. */
    public static boolean IsMessagingSupported() {
        Recorder.record("MiscManager.IsMessagingSupported");
        return Recorder.answerBool("MiscManager.IsMessagingSupported", false);
    }

    /** The push registration id; "" until one is scripted. */
    public static String GetPushRegId() {
        Recorder.record("MiscManager.GetPushRegId");
        return Recorder.answer("MiscManager.GetPushRegId", "");
    }

    /** A stable id of this device: made once, then kept in the store. */
    public static synchronized String GetDeviceID() {
        Recorder.record("MiscManager.GetDeviceID");
        String scripted = Recorder.answer("MiscManager.GetDeviceID", null);
        if (scripted != null) {
            return scripted;
        }
        Properties p = STORE.load();
        String id = p.getProperty(DEVICE_KEY);
        if (id == null) {
            id = UUID.randomUUID().toString().replace("-", "");
            p.setProperty(DEVICE_KEY, id);
            STORE.save(p);
        }
        return id;
    }

    public static synchronized String GetString(String key, String fallback) {
        Recorder.record("MiscManager.GetString", key, fallback);
        String v = STORE.load().getProperty("s." + key);
        return v == null ? fallback : v;
    }

    public static synchronized void SaveString(String key, String value) {
        Recorder.record("MiscManager.SaveString", key, value);
        put("s." + key, value == null ? "" : value);
    }

    public static synchronized boolean GetBoolean(String key, boolean fallback) {
        Recorder.record("MiscManager.GetBoolean", key, Boolean.toString(fallback));
        String v = STORE.load().getProperty("b." + key);
        return v == null ? fallback : Boolean.parseBoolean(v);
    }

    public static synchronized void SaveBoolean(String key, boolean value) {
        Recorder.record("MiscManager.SaveBoolean", key, Boolean.toString(value));
        put("b." + key, Boolean.toString(value));
    }

    public static synchronized int GetInteger(String key, int fallback) {
        Recorder.record("MiscManager.GetInteger", key, Integer.toString(fallback));
        return (int) number("i." + key, fallback);
    }

    public static synchronized void SaveInteger(String key, int value) {
        Recorder.record("MiscManager.SaveInteger", key, Integer.toString(value));
        put("i." + key, Integer.toString(value));
    }

    public static synchronized long GetLong(String key, long fallback) {
        Recorder.record("MiscManager.GetLong", key, Long.toString(fallback));
        return number("l." + key, fallback);
    }

    public static synchronized void SaveLong(String key, long value) {
        Recorder.record("MiscManager.SaveLong", key, Long.toString(value));
        put("l." + key, Long.toString(value));
    }

    /** The stored whole number, or the fallback when none is stored. */
    private static long number(String key, long fallback) {
        String v = STORE.load().getProperty(key);
        try {
            return v == null ? fallback : Long.parseLong(v);
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private static void put(String key, String value) {
        Properties p = STORE.load();
        p.setProperty(key, value);
        STORE.save(p);
    }

    // Reports of the device side.
    public static native void nativeLogInFromAlertViewCallBack();

    public static native void nativeCrossPromoCallBack();

    public static native void nativeCrossPromoClosedCallBack();

    public static native void nativeSaveRegistrationID(String id);
}
