package com.dunmeregames.velqora;

import com.velqora.host.Recorder;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * The Facebook side on the host: logged out, with no user, unless a test
 * scripts the answers. Every call is recorded ("DNMFacebookManager.method"
 * and its arguments; an array as its length, then its items; a feed as its
 * length, the keys, then the values).
 *
 * Scripted answers, each under "DNMFacebookManager." and a key:
 * "IsLoggedIn", "IsCashedTokenLoaded" ("true"); the detail getters
 * ("GetUserID" ..., "<null>" for a null string); "OpenSession" ("success",
 * the default, "fail", "cancel" or "later": no answer until a test calls
 * the native itself, see callNative); "GetFriendsData", "NonPlayingFriendsName",
 * "NonPlayingFriendsID" (items split by "|"); "InvitedCount" (a number,
 * 1 by default); "GetUserPageLikeStatusOfPage" ("true"); "Throw" (the name
 * of a method that throws); "OwnThread" ("true": the natives are called
 * from a new thread, else at once, before the call returns).
 */
public final class DNMFacebookManager {
    private static final String P = "DNMFacebookManager.";

    private DNMFacebookManager() {}

    private static native void nativeLogInSuccessCallBack();

    private static native void nativeSessionStateOpenedCallBack();

    private static native void nativeLogInFailCallBack();

    private static native void nativeUserDetailsCallBack();

    private static native void nativeFriendsCallBack();

    private static native void nativeNonPlayingFriendsCallBack();

    private static native void nativeInvitedCallBack(int count);

    private static native void nativePublishedCallBack();

    private static native void nativeImageCallBack(String path);

    public static boolean IsLoggedIn() {
        enter("IsLoggedIn");
        return Recorder.answerBool(P + "IsLoggedIn", false);
    }

    public static boolean IsCashedTokenLoaded() {
        enter("IsCashedTokenLoaded");
        return Recorder.answerBool(P + "IsCashedTokenLoaded", false);
    }

    public static boolean OpenSessionWithAllowLoginUI(boolean allowLoginUI) {
        enter("OpenSessionWithAllowLoginUI", Boolean.toString(allowLoginUI));
        String outcome = Recorder.answer(P + "OpenSession", "success");
        if (outcome.equals("cancel")) {
            return false;
        }
        if (outcome.equals("later")) {
            return true;
        }
        if (outcome.equals("fail")) {
            answer(() -> nativeLogInFailCallBack());
        } else if (allowLoginUI) {
            answer(() -> nativeLogInSuccessCallBack());
        } else {
            answer(() -> nativeSessionStateOpenedCallBack());
        }
        return true;
    }

    public static void CloseSession() {
        enter("CloseSession");
    }

    public static void SetPermissions(String[] permissions) {
        enter("SetPermissions", listed(permissions));
    }

    public static void PopulateUserDetails() {
        enter("PopulateUserDetails");
        answer(() -> nativeUserDetailsCallBack());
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

    public static void PopulateFriendsDetails() {
        enter("PopulateFriendsDetails");
        answer(() -> nativeFriendsCallBack());
    }

    public static void PopulatePlayingFriendsDetails() {
        enter("PopulatePlayingFriendsDetails");
        answer(() -> nativeFriendsCallBack());
    }

    public static String[] GetFriendsData() {
        enter("GetFriendsData");
        String v = Recorder.answer(P + "GetFriendsData", "");
        return v.equals("<null>") ? null : items(v);
    }

    public static int GetFriendsCount() {
        enter("GetFriendsCount");
        return items(Recorder.answer(P + "GetFriendsData", "")).length;
    }

    public static void PopulateNonPlayingFriendsDetails() {
        enter("PopulateNonPlayingFriendsDetails");
        answer(() -> nativeNonPlayingFriendsCallBack());
    }

    public static String GetNonPlayingFriendsName(int index) {
        enter("GetNonPlayingFriendsName", Integer.toString(index));
        return item("NonPlayingFriendsName", index);
    }

    public static String GetNonPlayingFriendsID(int index) {
        enter("GetNonPlayingFriendsID", Integer.toString(index));
        return item("NonPlayingFriendsID", index);
    }

    public static int GetNonPlayingFriendsCount() {
        enter("GetNonPlayingFriendsCount");
        return items(Recorder.answer(P + "NonPlayingFriendsName", "")).length;
    }

    public static void PublishToFeedInBackground(String[] keys, String[] values) {
        enter("PublishToFeedInBackground", feed(keys, values));
        answer(() -> nativePublishedCallBack());
    }

    public static void PublishToFeed(String[] keys, String[] values) {
        enter("PublishToFeed", feed(keys, values));
        answer(() -> nativePublishedCallBack());
    }

    public static void SendRequest(String message) {
        enter("SendRequest", message);
        int count = Integer.parseInt(Recorder.answer(P + "InvitedCount", "1"));
        answer(() -> nativeInvitedCallBack(count));
    }

    public static void SendRequestToSelectedFriends(String message, String[] friendIds) {
        List<String> args = new ArrayList<>();
        args.add(message);
        for (String s : listed(friendIds)) {
            args.add(s);
        }
        enter("SendRequestToSelectedFriends", args.toArray(new String[0]));
        int count = friendIds == null ? 0 : friendIds.length;
        answer(() -> nativeInvitedCallBack(count));
    }

    /** Writes a 4 x 4 PNG of the player's colour (0x3366CC) at the path, then reports it. */
    public static void SaveUserProfilePicture(String path) {
        enter("SaveUserProfilePicture", path);
        BufferedImage image = new BufferedImage(4, 4, BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < 4; y++) {
            for (int x = 0; x < 4; x++) {
                image.setRGB(x, y, 0xFF3366CC);
            }
        }
        try {
            ImageIO.write(image, "png", new File(path));
        } catch (IOException e) {
            Recorder.record(P + "SaveUserProfilePicture.failed", e.getMessage());
            return;
        }
        answer(() -> nativeImageCallBack(path));
    }

    public static void SaveFriendsProfilePicture() {
        enter("SaveFriendsProfilePicture");
    }

    public static void GetUserPageLikes() {
        enter("GetUserPageLikes");
    }

    public static boolean GetUserPageLikeStatusOfPage(String pageId) {
        enter("GetUserPageLikeStatusOfPage", pageId);
        return Recorder.answerBool(P + "GetUserPageLikeStatusOfPage", false);
    }

    public static void RemoveImage(String path) {
        enter("RemoveImage", path);
    }

    /**
     * Host support for tests: calls one native by its name ("nativeInvitedCallBack"
     * takes the number, "nativeImageCallBack" the path), from a new thread
     * when asked, and waits for it.
     */
    public static void callNative(String name, String argument, boolean ownThread) throws InterruptedException {
        Runnable r;
        switch (name) {
            case "nativeLogInSuccessCallBack": r = () -> nativeLogInSuccessCallBack(); break;
            case "nativeSessionStateOpenedCallBack": r = () -> nativeSessionStateOpenedCallBack(); break;
            case "nativeLogInFailCallBack": r = () -> nativeLogInFailCallBack(); break;
            case "nativeUserDetailsCallBack": r = () -> nativeUserDetailsCallBack(); break;
            case "nativeFriendsCallBack": r = () -> nativeFriendsCallBack(); break;
            case "nativeNonPlayingFriendsCallBack": r = () -> nativeNonPlayingFriendsCallBack(); break;
            case "nativeInvitedCallBack": r = () -> nativeInvitedCallBack(Integer.parseInt(argument)); break;
            case "nativePublishedCallBack": r = () -> nativePublishedCallBack(); break;
            case "nativeImageCallBack": r = () -> nativeImageCallBack(argument); break;
            default: throw new IllegalArgumentException("no native " + name);
        }
        if (!ownThread) {
            r.run();
            return;
        }
        Thread t = new Thread(r, "DNMFacebookManager-test");
        t.start();
        t.join();
    }

    private static void enter(String method, String... args) {
        Recorder.record(P + method, args);
        if (method.equals(Recorder.answer(P + "Throw", ""))) {
            throw new IllegalStateException("scripted failure of " + method);
        }
    }

    private static void answer(Runnable callback) {
        if (Recorder.answerBool(P + "OwnThread", false)) {
            new Thread(callback, "DNMFacebookManager").start();
        } else {
            callback.run();
        }
    }

    private static String detail(String method) {
        enter(method);
        String v = Recorder.answer(P + method, "");
        return v.equals("<null>") ? null : v;
    }

    private static String[] items(String joined) {
        return joined.isEmpty() ? new String[0] : joined.split("\\|", -1);
    }

    private static String item(String key, int index) {
        String[] all = items(Recorder.answer(P + key, ""));
        return index >= 0 && index < all.length ? all[index] : "";
    }

    private static String[] listed(String[] array) {
        int n = array == null ? 0 : array.length;
        String[] out = new String[n + 1];
        out[0] = array == null ? "<null>" : Integer.toString(n);
        for (int i = 0; i < n; i++) {
            out[i + 1] = array[i];
        }
        return out;
    }

    private static String[] feed(String[] keys, String[] values) {
        String[] k = listed(keys);
        String[] v = listed(values);
        String[] out = new String[k.length + v.length - 1];
        System.arraycopy(k, 0, out, 0, k.length);
        System.arraycopy(v, 1, out, k.length, v.length - 1);
        return out;
    }
}
