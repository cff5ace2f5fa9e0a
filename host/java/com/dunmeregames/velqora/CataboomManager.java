package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/**
 * The sweepstakes side on the host. A log-in is recorded as
 * "CataboomManager.LoginToCataboom" without its address (the player's), and
 * answered from a thread of its own, as scripted under "CataboomManager." and
 * a key: "Status" (a status text sent first; none when empty, the default),
 * "Authenticate" ("true", the default: the address is reported as
 * registered), then "Verdict" ("win", "lose" or "none", the default:
 * silence). The thread is joined by nothing; tests wait for its effects.
 */
public final class CataboomManager {
    private static final String P = "CataboomManager.";

    private CataboomManager() {}

    private static native void nativeCataboomInstantWinCallback();

    private static native void nativeCataboomInstantLoseCallback();

    private static native void nativeAutoLoginUserWithDefaultUserNameCallback();

    private static native void nativeSetCataboomServerStatusMsg(String status);

    private static native void nativeAuthenticationSucceeded(String email);

    private static native void nativeDisableScratcherPurchaseInitiatedFromCataboomFlag();

    public static void LoginToCataboom(String email) {
        Recorder.record(P + "LoginToCataboom");
        final String status = Recorder.answer(P + "Status", "");
        final boolean authenticate = Recorder.answerBool(P + "Authenticate", true);
        final String verdict = Recorder.answer(P + "Verdict", "none");
        Thread answer = new Thread(() -> {
            if (!status.isEmpty()) {
                nativeSetCataboomServerStatusMsg(status);
            }
            if (authenticate) {
                nativeAuthenticationSucceeded(email);
            }
            if (verdict.equals("win")) {
                nativeCataboomInstantWinCallback();
            } else if (verdict.equals("lose")) {
                nativeCataboomInstantLoseCallback();
            }
            Recorder.record(P + "answered");
        }, "CataboomManager");
        answer.start();
    }
}
