// The Facebook adapter over the host's Java stand-in: every bridged static
// with its arguments and results, the failure values when Java throws, the
// nine natives delivered on the GL thread, pictures to textures and the
// silent sign-on of the start-up step.
#include "services/DNMFacebookAdapter.h"
#include "services/DNMFacebookManagerJni.h"

#include "DNMEngine/core/DNMString.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Image.h"
#include "platform/Jni.h"
#include "platform/NotificationCenter.h"
#include "platform/String.h"
#include "screens/PreLoadingScreen.h"

#include "GlThreadPump.h"
#include "Observed.h"
#include "TempDir.h"
#include "TestGl.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using dunmere::DNMFacebookAdapter;

namespace {

// Every test works on this one shared instance, so what it keeps between calls, such as the list
// behind GetFriendsCount, outlives a test.
DNMFacebookAdapter* fb() { return DNMFacebookAdapter::GetInstance(); }

// Keeps the order, the duplicates and the empty strings: {"10", "2", "10"} becomes an array of
// three platform::String objects.
platform::Array* strings(std::vector<std::string> items) {
    platform::Array* a = platform::Array::create();
    for (const std::string& s : items) a->addObject(platform::String::create(s));
    return a;
}

// The entries come as a vector of pairs, not a map, so a test decides the order in which keys are
// inserted. Note that setObject takes the value first and the key second.
platform::Dictionary* feed(std::vector<std::pair<std::string, std::string>> entries) {
    platform::Dictionary* d = platform::Dictionary::create();
    for (auto& [k, v] : entries) d->setObject(platform::String::create(v), k);
    return d;
}

// The recorded calls of the stand-in, as "method arg arg ...".
std::vector<std::string> calls() {
    // Arguments are joined by bars, and an empty one still adds its bar: SetPermissions with 3,
    // "email", "user_likes" and "" reads "SetPermissions|3|email|user_likes|". That is how a lost
    // empty argument shows.
    std::vector<std::string> out;
    for (const vqtest::JavaCall& c : vqtest::javaCalls()) {
        // A search from the end that may start no later than position 0 is a starts-with test;
        // calls recorded for other Java classes are skipped.
        if (c.method.rfind("DNMFacebookManager.", 0) != 0) continue;
        // 19 is the length of "DNMFacebookManager." with its dot, so only the method's name is
        // left. It must change together with the prefix above.
        std::string line = c.method.substr(19);
        for (const std::string& a : c.args) line += "|" + a;
        out.push_back(line);
    }
    return out;
}

// Has the Java side call one of its natives by name, on a thread of its own or on the caller's. A
// failed ASSERT returns from this helper only, so the calling test goes on to its own checks.
void callNative(const std::string& name, const std::string& arg, bool ownThread) {
    JNIEnv* env = vqtest::env();
    // The class and both strings below are JNI local references made anew on each call, so the
    // frame is opened before the first of them.
    platform::JniLocalFrame frame(env);
    jclass c = env->FindClass("com/dunmeregames/velqora/DNMFacebookManager");
    ASSERT_NE(c, nullptr);
    jmethodID m = env->GetStaticMethodID(c, "callNative", "(Ljava/lang/String;Ljava/lang/String;Z)V");
    ASSERT_NE(m, nullptr);
    env->CallStaticVoidMethod(c, m, platform::Jni::newString(env, name), platform::Jni::newString(env, arg),
                              ownThread ? JNI_TRUE : JNI_FALSE);
    // An exception left pending would spoil the JNI calls that follow, so it is cleared here and
    // also fails the test under the native's name.
    EXPECT_FALSE(platform::Jni::clearException(env)) << name;
}

// The scripted answers, the queued notifications and the recorded calls are shared by the whole
// process, so the fixture empties them around every test.
class Facebook : public ::testing::Test {
protected:
    // The order matters: the answers go first, then one frame delivers what was still queued, and
    // the record of calls is cleared last so that any Java call made during that frame is not
    // counted.
    void SetUp() override {
        vqtest::jvm();
        vqtest::clearJavaAnswers();
        vqtest::pumpOnce();
        vqtest::clearJavaCalls();
    }
    // A notification still queued at the end is delivered here, with no scripted answers left,
    // rather than to an observer of the next test.
    void TearDown() override {
        vqtest::clearJavaAnswers();
        vqtest::pumpOnce();
    }
};

} // namespace

// Each case makes one adapter call and names the single line it must leave in the record. A
// missing call, a second call or a changed argument order all fail the same comparison.
TEST_F(Facebook, EveryStaticIsCalledWithItsArgumentsInOrder) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string recorded;
    };
    // A list crosses as its count followed by its elements, and a null list looks like an empty
    // one, "0". A feed crosses as the count, then all keys, then all values in insertion order:
    // {b: 2, a: 1} gives "2|b|a|2|1", not a sorted "a|b".
    const std::vector<Case> cases = {
        {"IsLoggedIn", [] { fb()->IsLoggedIn(); }, "IsLoggedIn"},
        {"IsCashedTokenLoaded", [] { fb()->IsCashedTokenLoaded(); }, "IsCashedTokenLoaded"},
        {"log-in UI", [] { fb()->OpenSessionWithAllowLoginUI(true); }, "OpenSessionWithAllowLoginUI|true"},
        {"silent", [] { fb()->OpenSessionWithAllowLoginUI(false); }, "OpenSessionWithAllowLoginUI|false"},
        {"CloseSession", [] { fb()->CloseSession(); }, "CloseSession"},
        {"permissions in order", [] { fb()->SetPermissions(strings({"email", "user_likes", ""})); },
         "SetPermissions|3|email|user_likes|"},
        {"no permissions", [] { fb()->SetPermissions(strings({})); }, "SetPermissions|0"},
        {"null permissions", [] { fb()->SetPermissions(nullptr); }, "SetPermissions|0"},
        {"PopulateUserDetails", [] { fb()->PopulateUserDetails(); }, "PopulateUserDetails"},
        {"GetUserID", [] { fb()->GetUserID(); }, "GetUserID"},
        {"GetUserName", [] { fb()->GetUserName(); }, "GetUserName"},
        {"GetEmail", [] { fb()->GetEmail(); }, "GetEmail"},
        {"GetFirstName", [] { fb()->GetFirstName(); }, "GetFirstName"},
        {"GetLastName", [] { fb()->GetLastName(); }, "GetLastName"},
        {"GetGender", [] { fb()->GetGender(); }, "GetGender"},
        {"PopulateFriendsDetails", [] { fb()->PopulateFriendsDetails(); }, "PopulateFriendsDetails"},
        {"PopulatePlayingFriendsDetails", [] { fb()->PopulatePlayingFriendsDetails(); },
         "PopulatePlayingFriendsDetails"},
        {"GetFriendsData", [] { fb()->GetFriendsData(); }, "GetFriendsData"},
        {"GetFriendsCountJni", [] { GetFriendsCountJni(); }, "GetFriendsCount"},
        {"PopulateNonPlayingFriendsDetails", [] { fb()->PopulateNonPlayingFriendsDetails(); },
         "PopulateNonPlayingFriendsDetails"},
        {"name at -1", [] { fb()->GetNonPlayingFriendsName(-1); }, "GetNonPlayingFriendsName|-1"},
        {"id at 7", [] { fb()->GetNonPlayingFriendsID(7); }, "GetNonPlayingFriendsID|7"},
        {"GetNonPlayingFriendsCount", [] { fb()->GetNonPlayingFriendsCount(); }, "GetNonPlayingFriendsCount"},
        {"feed in key order", [] { fb()->PublishToFeed(feed({{"name", "Royal"}, {"caption", "12"}, {"link", ""}})); },
         "PublishToFeed|3|name|caption|link|Royal|12|"},
        {"empty feed", [] { fb()->PublishToFeed(feed({})); }, "PublishToFeed|0"},
        {"feed in background", [] { fb()->PublishToFeedInBackground(feed({{"b", "2"}, {"a", "1"}})); },
         "PublishToFeedInBackground|2|b|a|2|1"},
        {"request", [] { fb()->SendRequest("Play with me \xE2\x99\xA0"); }, "SendRequest|Play with me \xE2\x99\xA0"},
        {"request to friends", [] { fb()->SendRequestToSelectedFriends("hi", strings({"10", "2", "10"})); },
         "SendRequestToSelectedFriends|hi|3|10|2|10"},
        {"request to nobody", [] { fb()->SendRequestToSelectedFriends("", strings({})); },
         "SendRequestToSelectedFriends||0"},
        {"friends' pictures", [] { fb()->SaveFriendsProfilePicture(); }, "SaveFriendsProfilePicture"},
        {"page likes", [] { fb()->GetUserPageLikes(); }, "GetUserPageLikes"},
        {"page like status", [] { fb()->GetUserPageLikeStatus("0042"); }, "GetUserPageLikeStatusOfPage|0042"},
        {"RemoveImageJni", [] { RemoveImageJni("/tmp/a b.png"); }, "RemoveImage|/tmp/a b.png"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the comparison below is with the whole record and not with
        // its last line.
        vqtest::clearJavaCalls();
        c.call();
        EXPECT_EQ(calls(), std::vector<std::string>{c.recorded}) << c.what;
    }
    // Those that make no Java call.
    vqtest::clearJavaCalls();
    fb()->SaveNonPlayingFriendsData();
    fb()->SendGiftRequest("coin pack", "send me some coins");
    fb()->GetAllAppRequests();
    EXPECT_EQ(fb()->GetProfilePicture("1"), nullptr);
    EXPECT_TRUE(calls().empty());
    // Whatever the calls above queued is delivered while this test is still running.
    vqtest::pumpOnce();
}

TEST_F(Facebook, ResultsComeBackAsWritten) {
    // The names are the Java methods' own, because the loop below builds the key of the scripted
    // answer from them.
    const std::vector<std::pair<std::string, std::function<std::string()>>> getters = {
        {"GetUserID", [] { return fb()->GetUserID(); }},     {"GetUserName", [] { return fb()->GetUserName(); }},
        {"GetEmail", [] { return fb()->GetEmail(); }},       {"GetFirstName", [] { return fb()->GetFirstName(); }},
        {"GetLastName", [] { return fb()->GetLastName(); }}, {"GetGender", [] { return fb()->GetGender(); }},
    };
    // The values are chosen for what a conversion could lose: leading zeros, a two-byte and a
    // four-byte UTF-8 character (JNI's modified UTF-8 encodes the latter differently), an empty
    // text, and "<null>", which must read as an empty string.
    for (const std::string& value : {std::string("0012"), std::string("Zo\xC3\xAB \xF0\x9F\x82\xA1"),
                                     std::string(""), std::string("<null>")}) {
        for (auto& [method, get] : getters) {
            vqtest::setJavaAnswer("DNMFacebookManager." + method, value);
            EXPECT_EQ(get(), value == "<null>" ? "" : value) << method << " " << value;
        }
    }
    // The answer is split at the bars, and neither the empty part nor the repeated "7" may be
    // dropped: "7|Ann||7" is four entries.
    vqtest::setJavaAnswer("DNMFacebookManager.GetFriendsData", "7|Ann||7");
    // GetFriendsCount reports the list last fetched and does not ask Java, so scripting an answer
    // alone changes nothing. The adapter is shared, so this also needs earlier tests in the
    // process to have left no fetched friends behind.
    EXPECT_EQ(fb()->GetFriendsCount(), 0) << "before any GetFriendsData";
    EXPECT_EQ(fb()->GetFriendsData(), (std::vector<std::string>{"7", "Ann", "", "7"}));
    EXPECT_EQ(fb()->GetFriendsCount(), 4);
    // Unlike the adapter's own count, this one is a Java call, and it must agree with the list.
    EXPECT_EQ(GetFriendsCountJni(), 4);
    // A null result replaces the old list instead of leaving it, so the count falls from 4 to 0.
    // This also leaves the shared adapter empty for later tests.
    vqtest::setJavaAnswer("DNMFacebookManager.GetFriendsData", "<null>");
    EXPECT_TRUE(fb()->GetFriendsData().empty());
    EXPECT_EQ(fb()->GetFriendsCount(), 0);

    // These two keys carry no "Get". The count and the lookups are answered from the same lists:
    // "Bo|Cy" gives a count of 2 and "Cy" at index 1.
    vqtest::setJavaAnswer("DNMFacebookManager.NonPlayingFriendsName", "Bo|Cy");
    vqtest::setJavaAnswer("DNMFacebookManager.NonPlayingFriendsID", "11|12");
    EXPECT_EQ(fb()->GetNonPlayingFriendsCount(), 2);
    EXPECT_EQ(fb()->GetNonPlayingFriendsName(1), "Cy");
    EXPECT_EQ(fb()->GetNonPlayingFriendsID(0), "11");
    // Index 2 is one past the end of two entries; it must read as an empty string.
    EXPECT_EQ(fb()->GetNonPlayingFriendsName(2), "");

    EXPECT_FALSE(fb()->IsLoggedIn());
    vqtest::setJavaAnswer("DNMFacebookManager.IsLoggedIn", "true");
    EXPECT_TRUE(fb()->IsLoggedIn());
    EXPECT_FALSE(fb()->GetUserPageLikeStatus("1"));
    vqtest::setJavaAnswer("DNMFacebookManager.GetUserPageLikeStatusOfPage", "true");
    EXPECT_TRUE(fb()->GetUserPageLikeStatus("1"));
    vqtest::setJavaAnswer("DNMFacebookManager.OpenSession", "cancel");
    EXPECT_FALSE(fb()->OpenSessionWithAllowLoginUI(true));
}

TEST_F(Facebook, AJavaExceptionIsClearedAndReadAsTheFailureValue) {
    struct Case {
        const char* method;
        // Each result is turned into text so that one table can hold them all: false and an empty
        // list's size both read "0". The void methods return an empty text, so for them only the
        // log and the cleared exception are telling.
        std::function<std::string()> call;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"IsLoggedIn", [] { return std::to_string(fb()->IsLoggedIn()); }, "0"},
        {"OpenSessionWithAllowLoginUI", [] { return std::to_string(fb()->OpenSessionWithAllowLoginUI(true)); }, "0"},
        {"GetUserID", [] { return fb()->GetUserID(); }, ""},
        {"GetFriendsData", [] { return std::to_string(fb()->GetFriendsData().size()); }, "0"},
        {"GetNonPlayingFriendsCount", [] { return std::to_string(fb()->GetNonPlayingFriendsCount()); }, "0"},
        {"GetNonPlayingFriendsName", [] { return fb()->GetNonPlayingFriendsName(0); }, ""},
        {"PublishToFeed", [] { fb()->PublishToFeed(feed({{"a", "1"}})); return std::string(); }, ""},
        {"SetPermissions", [] { fb()->SetPermissions(strings({"email"})); return std::string(); }, ""},
    };
    // Good answers are scripted for several of the methods first, so a failure value cannot pass
    // as a mere default: GetUserID would give "42" if the throw were missed.
    vqtest::setJavaAnswer("DNMFacebookManager.IsLoggedIn", "true");
    vqtest::setJavaAnswer("DNMFacebookManager.GetUserID", "42");
    vqtest::setJavaAnswer("DNMFacebookManager.GetFriendsData", "a|b");
    vqtest::setJavaAnswer("DNMFacebookManager.NonPlayingFriendsName", "a|b");
    for (const Case& c : cases) {
        // Only the method named here throws; the answer is overwritten on each round.
        vqtest::setJavaAnswer("DNMFacebookManager.Throw", c.method);
        // The capture has to end before the next round begins one, so the log is fetched right
        // after the call.
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.call(), c.failure) << c.method;
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("scripted failure of " + std::string(c.method)), std::string::npos) << c.method << log;
        // With an exception still pending, most JNI calls are not allowed, so the adapter has to
        // clear it itself before returning.
        EXPECT_FALSE(vqtest::env()->ExceptionCheck()) << c.method;
    }
    vqtest::setJavaAnswer("DNMFacebookManager.Throw", "");
    EXPECT_EQ(fb()->GetUserID(), "42") << "the next call works again";
    vqtest::pumpOnce();
}

TEST_F(Facebook, EachNativePostsItsNameAndObjectDeliveredOnTheGlThread) {
    struct Case {
        const char* native;
        const char* arg;
        const char* name;
        const char* object;
    };
    // Two natives post the same "FBSessionOpened", and the invitation's text becomes a number
    // object, which Observed writes with a "#". The values -3 and 2147483647, the largest 32-bit
    // int, show that sign and range survive.
    const std::vector<Case> cases = {
        {"nativeLogInSuccessCallBack", "", "FBSessionOpened", "true"},
        {"nativeSessionStateOpenedCallBack", "", "FBSessionOpened", "true"},
        {"nativeLogInFailCallBack", "", "FBSessionLoginFail", "false"},
        {"nativeUserDetailsCallBack", "", "FBUserDataRecievedNotification", "true"},
        {"nativeFriendsCallBack", "", "FBFriendsDataRecievedNotification", "true"},
        {"nativeNonPlayingFriendsCallBack", "", "FBNonPlayingFriendsDataRecievedNotification", "true"},
        {"nativeInvitedCallBack", "-3", "FacebookInviteFriendsSuccess", "#-3"},
        {"nativeInvitedCallBack", "2147483647", "FacebookInviteFriendsSuccess", "#2147483647"},
        {"nativePublishedCallBack", "", "FacebookPublishFeedSuccess", "published"},
    };
    for (const Case& c : cases) {
        // The same result is required whether the native is entered from a Java thread or from
        // this very thread; even the latter must queue.
        for (bool ownThread : {true, false}) {
            // The observer has to exist before the native is called, or a delivery made at once
            // would go unseen.
            auto* seen = new vqtest::Observed(c.name);
            testing::internal::CaptureStderr();
            callNative(c.native, c.arg, ownThread);
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(seen->seen().empty()) << c.native << ": queued, not delivered at once";
            vqtest::pumpOnce();
            EXPECT_EQ(seen->seen(), std::vector<std::string>{c.object}) << c.native << " " << ownThread;
            // The thread that pumps plays the GL thread, so the delivery must carry this test's
            // thread id even when Java called from its own.
            EXPECT_EQ(seen->threads(), std::vector<std::thread::id>{std::this_thread::get_id()}) << c.native;
            // Both sides are booleans: the log line must be there for nativeLogInSuccessCallBack
            // and absent for the rest. It is what tells the two natives that post
            // "FBSessionOpened" apart.
            EXPECT_EQ(log.find("FB Step 1") != std::string::npos,
                      std::string(c.native) == "nativeLogInSuccessCallBack")
                << c.native << log;
            seen->release();
        }
    }
}

namespace {

// An engine-centre observer of "GotNewImage".
class ImageObserver : public platform::Object {
public:
    // Registers with platform::NotificationCenter, not through the Observed helper the other tests
    // use.
    ImageObserver() {
        platform::NotificationCenter::shared().addObserver(this, VQ_SEL_OBJECT(ImageObserver::take), "GotNewImage",
                                                           nullptr);
    }
    // The observer lives on a test's stack, so its registration must end before its storage does.
    ~ImageObserver() override { platform::NotificationCenter::shared().removeAllObservers(this); }
    void take(platform::Object* path) {
        // The cast gives null for a null object as well as for one of another type; both are
        // recorded as "<not a string>" and fail the path comparison instead of crashing.
        auto* s = dynamic_cast<platform::String*>(path);
        paths.push_back(s ? s->getString() : "<not a string>");
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> paths;
    std::vector<std::thread::id> threads;
};

} // namespace

TEST_F(Facebook, ASavedPictureReachesTheEngineCentreOnTheGlThreadAndBecomesATexture) {
    // Declared first so that it is destroyed last, after the observer and the folder; the texture
    // made below needs a GL context.
    vqtest::GlContext gl;
    vqtest::TempDir dir;
    ImageObserver observer;
    const std::string path = dir.file("me 1.png");
    // Saving happens on a Java thread, which is the case where a direct delivery would reach the
    // observer on the wrong thread.
    vqtest::setJavaAnswer("DNMFacebookManager.OwnThread", "true");
    fb()->SaveUserProfilePicture(path);
    // The Java thread has handed the path over; only the next frame delivers it.
    ASSERT_TRUE(vqtest::waitWithoutDelivery([&] { return !vqtest::javaCalls("DNMFacebookManager.SaveUserProfilePicture").empty(); }));
    // The recorded call shows only that Java was entered. The pause gives its thread time to post,
    // so that the empty list below means queued rather than not yet sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(observer.paths.empty());
    ASSERT_TRUE(vqtest::pumpUntil([&] { return !observer.paths.empty(); }));
    EXPECT_EQ(observer.paths, std::vector<std::string>{path});
    EXPECT_EQ(observer.threads, std::vector<std::thread::id>{std::this_thread::get_id()});

    platform::Texture2D* texture = fb()->ConvertImageFileToTexture(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 4u);
    EXPECT_EQ(texture->pixelsHigh(), 4u);
    // OpenGL never hands out 0 as a texture's name, so a nonzero name means a texture was really
    // created.
    EXPECT_NE(texture->name(), 0u);

    vqtest::writeFile(dir.file("not.png"), "GIF89a not a picture");
    // Three ways to fail: no such file, a file whose content does not match its extension, and a
    // folder. Each must give null and a log line that names the path.
    for (const std::string& bad : {dir.file("missing.png"), dir.file("not.png"), dir.path()}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(fb()->ConvertImageFileToTexture(bad), nullptr) << bad;
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(bad), std::string::npos) << log;
    }
}

TEST_F(Facebook, TheSilentSignOnCompletesItsStartUpStepExactlyOnce) {
    struct Case {
        const char* what;
        const char* token;
        const char* outcome;
        bool ownThread;
        int completedAfter;  // steps the adapter completed itself
        std::vector<std::string> javaCalls;
        const char* opened;  // what "FBSessionOpened" delivered
    };
    // Without a token no session is opened and the adapter completes the step itself. With one,
    // success completes nothing here and is announced by "FBSessionOpened", while a failure, at
    // once or later, or a refusal to start must complete the step once, or the start-up would wait
    // for it.
    const std::vector<Case> cases = {
        {"no token", "false", "success", false, 1, {"IsCashedTokenLoaded"}, ""},
        {"token, opened", "true", "success", true, 0, {"IsCashedTokenLoaded", "OpenSessionWithAllowLoginUI|false"},
         "true"},
        {"token, failed at once", "true", "fail", false, 1,
         {"IsCashedTokenLoaded", "OpenSessionWithAllowLoginUI|false"}, ""},
        {"token, failed later", "true", "fail", true, 1,
         {"IsCashedTokenLoaded", "OpenSessionWithAllowLoginUI|false"}, ""},
        {"token, nothing started", "true", "cancel", false, 1,
         {"IsCashedTokenLoaded", "OpenSessionWithAllowLoginUI|false"}, ""},
    };
    vqr::PreLoadingScreen* preloading = vqr::PreLoadingScreen::getInstance();
    for (const Case& c : cases) {
        vqtest::setJavaAnswer("DNMFacebookManager.IsCashedTokenLoaded", c.token);
        vqtest::setJavaAnswer("DNMFacebookManager.OpenSession", c.outcome);
        vqtest::setJavaAnswer("DNMFacebookManager.OwnThread", c.ownThread ? "true" : "false");
        vqtest::clearJavaCalls();
        auto* opened = new vqtest::Observed("FBSessionOpened");
        // The loading screen is shared and its count is not reset between cases, so only the
        // difference is compared.
        int before = preloading->getCompletedSteps();
        testing::internal::CaptureStderr();
        fb()->DoSingleSignOn();
        // Twenty frames with 5 ms between them give the Java thread at least 100 ms to answer. The
        // loop does not stop at the first completion, so a second one would be counted too.
        for (int frame = 0; frame < 20; ++frame) {
            vqtest::pumpOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(preloading->getCompletedSteps() - before, c.completedAfter) << c.what;
        EXPECT_EQ(calls(), c.javaCalls) << c.what;
        EXPECT_EQ(opened->seen(), std::string(c.opened).empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.opened})
            << c.what;
        // A missing token is not a failure and must not be logged as one; with a token, both
        // "fail" and "cancel" must be.
        bool failed = std::string(c.token) == "true" && std::string(c.outcome) != "success";
        EXPECT_EQ(log.find("Silent log-in failed") != std::string::npos, failed) << c.what << log;
        opened->release();
    }
    // A log-in failure after the step is over (the menu's button) completes nothing more.
    int before = preloading->getCompletedSteps();
    // The last case has already completed its step, so this failure must find none waiting.
    callNative("nativeLogInFailCallBack", "", false);
    vqtest::pumpOnce();
    EXPECT_EQ(preloading->getCompletedSteps(), before);
}

TEST_F(Facebook, TheLogInButtonsOutcomesAndAnInvitation) {
    struct Case {
        const char* outcome;
        bool returned;
        std::vector<std::string> opened, failed;
    };
    // The return value says whether a log-in was started, not whether it succeeded: "fail" returns
    // true and reports through its notification, while "cancel" returns false and posts neither.
    const std::vector<Case> cases = {
        {"success", true, {"true"}, {}},
        {"fail", true, {}, {"false"}},
        {"cancel", false, {}, {}},
    };
    for (const Case& c : cases) {
        for (bool ownThread : {false, true}) {
            vqtest::setJavaAnswer("DNMFacebookManager.OpenSession", c.outcome);
            vqtest::setJavaAnswer("DNMFacebookManager.OwnThread", ownThread ? "true" : "false");
            auto* opened = new vqtest::Observed("FBSessionOpened");
            auto* failed = new vqtest::Observed("FBSessionLoginFail");
            fb()->SetPermissions(strings({"email"}));
            EXPECT_EQ(fb()->OpenSessionWithAllowLoginUI(true), c.returned) << c.outcome;
            // Runs all frames instead of waiting for a first delivery, because "cancel" has none
            // to wait for and a repeated one must be seen.
            for (int frame = 0; frame < 20; ++frame) {
                vqtest::pumpOnce();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_EQ(opened->seen(), c.opened) << c.outcome << ownThread;
            EXPECT_EQ(failed->seen(), c.failed) << c.outcome << ownThread;
            opened->release();
            failed->release();
        }
    }
    vqtest::setJavaAnswer("DNMFacebookManager.OwnThread", "true");
    vqtest::setJavaAnswer("DNMFacebookManager.InvitedCount", "3");
    // The count scripted as "3" must arrive as a number object, hence "#3" below.
    auto* invited = new vqtest::Observed("FacebookInviteFriendsSuccess");
    fb()->SendRequest("Come and play");
    ASSERT_TRUE(vqtest::pumpUntil([&] { return !invited->seen().empty(); }));
    EXPECT_EQ(invited->seen(), std::vector<std::string>{"#3"});
    invited->release();
}
