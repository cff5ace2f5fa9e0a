package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Properties;
import java.util.UUID;

/**
 * The device side: device id, a small string store, network state and the
 * alerts. Every call is recorded. The device id and the strings live in the
 * documents folder ("MiscManager.properties"), so a second run of the same
 * folder finds the same device and the same strings; each write replaces the
 * file atomically.
 */
public final class MiscManager {
    private static final String STORE = "MiscManager.properties";
    private static final String DEVICE_KEY = "__deviceId";

    private MiscManager() {}

    /** Network up unless a test scripts "MiscManager.IsConnectedToNetwork" false. */
    public static boolean IsConnectedToNetwork() {
        Recorder.record("MiscManager.IsConnectedToNetwork");
        return Recorder.answerBool("MiscManager.IsConnectedToNetwork", true);
    }

    public static void ShowUpdateAlertView(String title, String message, String button, String url) {
        Recorder.record("MiscManager.ShowUpdateAlertView", title, message, button, url);
    }

    public static void ShowMaintenanceModeAlertView(String title, String message, String button) {
        Recorder.record("MiscManager.ShowMaintenanceModeAlertView", title, message, button);
    }

    // The local reminders of the hourly bonus and the daily scratch card, due in so many seconds.
    public static void SetLocalNotificationForHourlyBonusWithTimeRemaining(int seconds) {
        Recorder.record("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining", Integer.toString(seconds));
    }

    public static void SetLocalNotificationForDailyBonusWithTimeRemaining(int seconds) {
        Recorder.record("MiscManager.SetLocalNotificationForDailyBonusWithTimeRemaining", Integer.toString(seconds));
    }

    public static void ShowActivityInticator() {
        Recorder.record("MiscManager.ShowActivityInticator");
    }

    public static void HideActivityInticator() {
        Recorder.record("MiscManager.HideActivityInticator");
    }

    /** A stable id of this device: made once, then kept in the store. */
    public static synchronized String GetDeviceID() {
        Recorder.record("MiscManager.GetDeviceID");
        String scripted = Recorder.answer("MiscManager.GetDeviceID", null);
        if (scripted != null) {
            return scripted;
        }
        Properties p = load();
        String id = p.getProperty(DEVICE_KEY);
        if (id == null) {
            id = UUID.randomUUID().toString().replace("-", "");
            p.setProperty(DEVICE_KEY, id);
            save(p);
        }
        return id;
    }

    public static synchronized String GetString(String key, String fallback) {
        Recorder.record("MiscManager.GetString", key, fallback);
        String v = load().getProperty("s." + key);
        return v == null ? fallback : v;
    }

    public static synchronized void SaveString(String key, String value) {
        Recorder.record("MiscManager.SaveString", key, value);
        Properties p = load();
        p.setProperty("s." + key, value == null ? "" : value);
        save(p);
    }

    public static synchronized boolean GetBoolean(String key, boolean fallback) {
        Recorder.record("MiscManager.GetBoolean", key, Boolean.toString(fallback));
        String v = load().getProperty("b." + key);
        return v == null ? fallback : Boolean.parseBoolean(v);
    }

    public static synchronized void SaveBoolean(String key, boolean value) {
        Recorder.record("MiscManager.SaveBoolean", key, Boolean.toString(value));
        Properties p = load();
        p.setProperty("b." + key, Boolean.toString(value));
        save(p);
    }

    public static synchronized int GetInteger(String key, int fallback) {
        Recorder.record("MiscManager.GetInteger", key, Integer.toString(fallback));
        String v = load().getProperty("i." + key);
        try {
            return v == null ? fallback : Integer.parseInt(v);
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public static synchronized void SaveInteger(String key, int value) {
        Recorder.record("MiscManager.SaveInteger", key, Integer.toString(value));
        Properties p = load();
        p.setProperty("i." + key, Integer.toString(value));
        save(p);
    }

    /** The support e-mail form, carrying the player's id. */
    public static void ShowEmailUI(String id) {
        Recorder.record("MiscManager.ShowEmailUI", id);
    }

    public static void ShowMessageUI() {
        Recorder.record("MiscManager.ShowMessageUI");
    }

    /** True unless a test scripts "MiscManager.IsMessagingSupported" false. */
    public static boolean IsMessagingSupported() {
        Recorder.record("MiscManager.IsMessagingSupported");
        return Recorder.answerBool("MiscManager.IsMessagingSupported", true);
    }

    private static Path storePath() {
        String dir = System.getProperty("velqora.documents");
        if (dir == null || dir.isEmpty()) {
            dir = System.getenv("VELQORA_DOCUMENTS");
        }
        if (dir == null || dir.isEmpty()) {
            dir = System.getProperty("user.home") + "/.local/share/velqora/documents";
        }
        return Paths.get(dir, STORE);
    }

    private static Properties load() {
        Properties p = new Properties();
        try (InputStream in = Files.newInputStream(storePath())) {
            p.load(in);
        } catch (IOException e) {
            // no store yet: empty
        }
        return p;
    }

    private static void save(Properties p) {
        Path target = storePath();
        try {
            Files.createDirectories(target.getParent());
            Path temp = Files.createTempFile(target.getParent(), "." + STORE, ".tmp");
            try (OutputStream out = Files.newOutputStream(temp)) {
                p.store(out, null);
            }
            Files.move(temp, target, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException e) {
            System.err.println("[MiscManager] cannot save the store: " + e);
        }
    }
}
