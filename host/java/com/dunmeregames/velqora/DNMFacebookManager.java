package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

/**
 * The Facebook side on the host: logged out, with no user, unless a test
 * scripts the answers ("DNMFacebookManager.IsLoggedIn" "true",
 * "DNMFacebookManager.GetUserID" ...). Every call is recorded.
 */
public final class DNMFacebookManager {
    private DNMFacebookManager() {}

    public static boolean IsLoggedIn() {
        Recorder.record("DNMFacebookManager.IsLoggedIn");
        return Recorder.answerBool("DNMFacebookManager.IsLoggedIn", false);
    }

    public static boolean IsCashedTokenLoaded() {
        Recorder.record("DNMFacebookManager.IsCashedTokenLoaded");
        return Recorder.answerBool("DNMFacebookManager.IsCashedTokenLoaded", false);
    }

    public static String GetUserID() {
        return detail("GetUserID");
    }

    public static String GetUserName() {
        return detail("GetUserName");
    }

    public static String GetEmail() {
        return detail("GetEmail");
    }

    public static String GetFirstName() {
        return detail("GetFirstName");
    }

    public static String GetLastName() {
        return detail("GetLastName");
    }

    public static String GetGender() {
        return detail("GetGender");
    }

    private static String detail(String method) {
        Recorder.record("DNMFacebookManager." + method);
        return Recorder.answer("DNMFacebookManager." + method, "");
    }
}
