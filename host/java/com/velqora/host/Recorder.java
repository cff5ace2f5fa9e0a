package com.velqora.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Records every call the native library makes into the host's Java classes,
 * and holds scripted answers for them. Tests read and script it through JNI.
 */
public final class Recorder {
    private static final List<String[]> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private Recorder() {}

    /** Records one call: "Class.method" and its arguments as text. */
    public static synchronized void record(String method, String... args) {
        String[] entry = new String[args.length + 1];
        entry[0] = method;
        for (int i = 0; i < args.length; i++) {
            entry[i + 1] = args[i] == null ? "<null>" : args[i];
        }
        calls.add(entry);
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
