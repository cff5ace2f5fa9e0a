package com.velqora.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Records the calls the native library makes into the host's Java classes
 * while a test has turned recording on (a game run never does, so it holds
 * nothing), and holds scripted answers for them. Tests read and script it
 * through JNI.
 */
public final class Recorder {
    private static final List<String[]> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static volatile boolean recording;

    private Recorder() {}

    /** Turns recording on or off; turning it off also forgets what was recorded. */
    public static synchronized void setRecording(boolean on) {
        recording = on;
        if (!on) {
            calls.clear();
        }
    }

    public static boolean isRecording() {
        return recording;
    }

    /** Records one call, when recording: "Class.method" and its arguments as text. */
    public static void record(String method, String... args) {
        if (!recording) {
            return;
        }
        synchronized (Recorder.class) {
            if (recording) {
                calls.add(entry(method, args));
            }
        }
    }

    private static String[] entry(String method, String... args) {
        String[] entry = new String[args.length + 1];
        entry[0] = method;
        for (int i = 0; i < args.length; i++) {
            entry[i + 1] = args[i] == null ? "<null>" : args[i];
        }
        return entry;
    }

    public static synchronized int count() {
        return calls.size();
    }

    /** The call at index: its name first, then its arguments. */
    public static synchronized String[] callAt(int index) {
        return calls.get(index).clone();
    }

    public static synchronized void clear() {
        calls.clear();
    }

    /** Sets the answer of "Class.method"; null removes it. */
    public static synchronized void setAnswer(String method, String value) {
        if (value == null) {
            answers.remove(method);
        } else {
            answers.put(method, value);
        }
    }

    public static synchronized String answer(String method, String fallback) {
        String v = answers.get(method);
        return v == null ? fallback : v;
    }

    public static boolean answerBool(String method, boolean fallback) {
        String v = answer(method, null);
        return v == null ? fallback : Boolean.parseBoolean(v);
    }

    public static synchronized void clearAnswers() {
        answers.clear();
    }
}
