package com.velqora.host;

/**
 * The achievement service on the host: records each progress update
 * ("AchievementService.updateProgress" with the id, the percentage and the
 * developer tag) and answers it from a new thread through the native, with
 * the next error code of the scripted list "AchievementService.errorCodes"
 * (comma-separated, one per request, the last repeated; "0", success, by
 * default). A changed list starts from its first code again. Once the
 * native has returned, "AchievementService.answered" is recorded with the id
 * and the code.
 */
public final class AchievementService {
    private static String list = "";
    private static int served;

    private AchievementService() {}

    private static native void nativeUpdateProgressAnswer(long callback, String achievementId, int errorCode,
                                                          int developerTag);

    public static void updateProgress(String achievementId, float percent, long callback, int developerTag) {
        Recorder.record("AchievementService.updateProgress", achievementId, Float.toString(percent),
                Integer.toString(developerTag));
        int code = nextCode();
        new Thread(() -> {
            nativeUpdateProgressAnswer(callback, achievementId, code, developerTag);
            Recorder.record("AchievementService.answered", achievementId, Integer.toString(code));
        }, "AchievementService").start();
    }

    private static synchronized int nextCode() {
        String now = Recorder.answer("AchievementService.errorCodes", "0");
        if (!now.equals(list)) {
            list = now;
            served = 0;
        }
        String[] codes = list.split(",");
        String code = codes[Math.min(served, codes.length - 1)].trim();
        served++;
        return Integer.parseInt(code);
    }
}
