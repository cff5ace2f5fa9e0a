/*
 * Calls the adapter's operations from C++ and compares what a test JVM recorded or answered with
 * what each call should send or return. The fixture starts that JVM and empties its recorded calls
 * and prepared answers, which all tests here share, before each test. Most tests follow one path,
 * from the adapter through a static Java method to the recorded argument strings. The store test
 * instead writes values and reads them back, and the last test goes the other way, from a Java
 * method called on a second thread into the user defaults.
 */
#include "DNMEngine/core/DNMUserDefaults.h"
#include "services/MiscAdapter.h"
#include "services/URLConnectionAdapter.h"
#include "services/VelqoraJni.h"

#include "platform/JniStaticCall.h"
#include "platform/Object.h"

#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>

using vqtest::javaCalls;

namespace {

class MiscAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        vqtest::clearJavaAnswers();
        vqtest::clearJavaCalls();
    }
    void TearDown() override { vqtest::clearJavaAnswers(); }
    static dunmere::MiscAdapter* misc() { return dunmere::MiscAdapter::GetInstance(); }
    // Held as a member, the pool is there for the whole test body and goes only after TearDown, so
    // objects autoreleased in a test have a pool to go to.
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

// Each operation reaches its Java method with its arguments in order.
TEST_F(MiscAdapterTest, EachCallReachesJavaWithItsArguments) {
    // Arguments are compared as text: false arrives as "false" and 1 << 40 as "1099511627776",
    // where a long cut to 32 bits would arrive as "0". CrossPromoView takes two strings and hands
    // Java only the first. The accented letter in the OpenURL address goes over as it is, not
    // percent-encoded.
    struct Case {
        const char* method;
        std::function<void()> call;
        std::vector<std::string> args;
    } cases[] = {
        {"MiscManager.SaveBoolean", [] { misc()->SaveBoolean("coin_3", false); }, {"coin_3", "false"}},
        {"MiscManager.SaveInteger", [] { misc()->SaveInteger("launchCount", -7); }, {"launchCount", "-7"}},
        {"MiscManager.SaveLong", [] { misc()->SaveLong("t", INT64_C(1) << 40); }, {"t", "1099511627776"}},
        {"MiscManager.SaveString", [] { misc()->SaveString("uniqueGameID", "1e5"); }, {"uniqueGameID", "1e5"}},
        {"MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining",
         [] { misc()->SetLocalNotificationForHourlyBonusWithTimeRemaining(3600); }, {"3600"}},
        {"MiscManager.SetLocalNotificationForDailyBonusWithTimeRemaining",
         [] { misc()->SetLocalNotificationForDailyBonusWithTimeRemaining(86400); }, {"86400"}},
        {"MiscManager.ClearAllNotification", [] { misc()->ClearAllNotification(); }, {}},
        {"MiscManager.SetAutomaticSleepModeDisable", [] { misc()->SetAutomaticSleepModeDisable(false); }, {"false"}},
        {"MiscManager.showFBLoginAlertView", [] { misc()->showFBLoginAlertView(); }, {}},
        {"MiscManager.ShowUpdateAlertView",
         [] { misc()->ShowNativeForceUpdateAlert("Update is available!", "Good news!", "Update", "https://s/a"); },
         {"Update is available!", "Good news!", "Update", "https://s/a"}},
        {"MiscManager.ShowMaintenanceModeAlertView", [] { misc()->ShowNativeMaintenanceModeAlert("T", "M", "OK"); },
         {"T", "M", "OK"}},
        {"MiscManager.ShowActivityInticator", [] { dunmere::MiscAdapter::ShowActivityInticator(); }, {}},
        {"MiscManager.HideActivityInticator", [] { dunmere::MiscAdapter::HideActivityInticator(); }, {}},
        {"MiscManager.ShowCrossPromo", [] { misc()->CrossPromoView("https://promo/x?a=1", "com.other.game"); },
         {"https://promo/x?a=1"}},
        {"MiscManager.OpenURL", [] { dunmere::URLConnectionAdapter::CallOpenURL("https://store/\xc3\xa9"); },
         {"https://store/\xc3\xa9"}},
        {"MiscManager.Init", [] { InitJni(); }, {}},
        {"Velqora.QuitGame", [] { QuitGameJni(); }, {}},
        {"Velqora.setIsLaunchFromNotification", [] { setIsLaunchFromNotificationJni(false); }, {"false"}},
    };
    for (const Case& c : cases) {
        // Without this the count of 1 below could include a call from an earlier case.
        vqtest::clearJavaCalls();
        c.call();
        auto made = javaCalls(c.method);
        ASSERT_EQ(made.size(), 1u) << c.method;
        EXPECT_EQ(made[0].args, c.args) << c.method;
    }
}

TEST_F(MiscAdapterTest, TheStoreKeepsEveryTypeAndAllSixtyFourBitsOfALong) {
    // 1 << 40 and 4294967296 have only zeros in their low 32 bits, so a value narrowed on the way
    // would come back as 0. The two limits check the sign and the top bits.
    struct Case {
        std::int64_t value;
    } cases[] = {{INT64_C(1) << 40}, {-(INT64_C(1) << 40)}, {INT64_MAX}, {INT64_MIN}, {0}, {4294967296}};
    for (const Case& c : cases) {
        misc()->SaveLong("stored", c.value);
        // No stored value equals the default 5, so a lost store shows, and the stored 0 must not
        // be taken for a missing key.
        EXPECT_EQ(misc()->GetLong("stored", 5), c.value);
    }
    // The default crosses to the caller whole too: 1 << 41 does not fit in 32 bits.
    EXPECT_EQ(misc()->GetLong("never stored", INT64_C(1) << 41), INT64_C(1) << 41);
    // Written as a subtraction because 2147483648 does not fit in an int, so negating it would
    // give a wider type.
    misc()->SaveInteger("count", -2147483647 - 1);
    EXPECT_EQ(misc()->GetInteger("count", 1), -2147483647 - 1);
    EXPECT_EQ(misc()->GetInteger("never stored", 1), 1);
    // The stored value is the opposite of the default, so a read that falls back to the default
    // fails.
    misc()->SaveBoolean("coin_1", false);
    EXPECT_FALSE(misc()->GetBoolean("coin_1", true));
    EXPECT_TRUE(misc()->GetBoolean("never stored", true));
    // The leading zeros show that the text is not turned into a number on the way.
    misc()->SaveString("oldGuestID", "007");
    EXPECT_EQ(misc()->GetString("oldGuestID", "EMPTY"), "007");
    EXPECT_EQ(misc()->GetString("never stored", "EMPTY"), "EMPTY");
}

// With the method missing nothing is called and the value is "", false or 0, whatever the default.
TEST_F(MiscAdapterTest, AMissingMethodGivesEmptyFalseOrZero) {
    using platform::JniStaticCall;
    // The class exists, but the signatures used with it below match none of its methods, such as
    // GetString with one string instead of two, so the lookup of each method fails.
    const char* cls = "com/dunmeregames/velqora/MiscManager";
    EXPECT_EQ(JniStaticCall::callString(cls, "GetString", "(Ljava/lang/String;)Ljava/lang/String;", "k"), "");
    EXPECT_FALSE(JniStaticCall::callBool(cls, "IsConnectedToNetwork", "(Z)Z", true));
    EXPECT_EQ(JniStaticCall::callInt(cls, "GetInteger", "(Ljava/lang/String;)I", "k"), 0);
    EXPECT_EQ(JniStaticCall::callLong(cls, "GetLong", "(Ljava/lang/String;)J", "k"), 0);
    JniStaticCall::callVoid(cls, "SaveLong", "(Ljava/lang/String;)V", "k");
    // Here the class itself is missing. "EMPTY" is an argument for the Java method and not a
    // fallback of callString, so the result is "" all the same.
    EXPECT_EQ(JniStaticCall::callString("com/dunmeregames/velqora/NoSuchClass", "GetString",
                                        "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", "k", "EMPTY"),
              "");
    EXPECT_TRUE(javaCalls().empty());
    // The real methods answer.
    vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    EXPECT_TRUE(dunmere::MiscAdapter::IsConnectedToNetwork());
    // Both identifiers are empty, and the last check shows that neither was looked up through
    // GetString.
    EXPECT_EQ(misc()->GetIdentifierForVendor(), "");
    EXPECT_EQ(misc()->GetAdvertisingIdentifier(), "");
    EXPECT_EQ(javaCalls("MiscManager.GetString").size(), 0u);
}

// Both ids are percent-encoded byte by byte: "&" and "=" become %26 and %3D, so an id cannot add a
// parameter; a space becomes %20, not "+"; the two UTF-8 bytes of the accented letter become
// %C3%A9. Letters, digits and "-._~" stay. An empty id leaves its parameter in place with no
// value.
TEST_F(MiscAdapterTest, TheSupportAddressEncodesBothIds) {
    struct Case {
        const char* service;
        const char* user;
        const char* address;
    } cases[] = {
        {"123456789012345", "bis_100001", "https://help/open.php?appid=123456789012345&uid=bis_100001"},
        {"123456789012345", "", "https://help/open.php?appid=123456789012345&uid="},
        {"1&uid=evil", "a b", "https://help/open.php?appid=1%26uid%3Devil&uid=a%20b"},
        {"15", "caf\xc3\xa9#x?y=1/", "https://help/open.php?appid=15&uid=caf%C3%A9%23x%3Fy%3D1%2F"},
        {"", "guest-1.2_3~4", "https://help/open.php?appid=&uid=guest-1.2_3~4"},
    };
    for (const Case& c : cases) {
        vqtest::clearJavaCalls();
        misc()->showSupportTicket("https://help/open.php", c.service, c.user);
        auto made = javaCalls("MiscManager.ShowSupportTicket");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].args.at(0), c.address) << c.user;
    }
}

TEST_F(MiscAdapterTest, TheLaunchFlagIsReadAndCleared) {
    setIsLaunchFromNotificationJni(true);
    EXPECT_TRUE(getIsLaunchFromNotificationJni());
    setIsLaunchFromNotificationJni(false);
    EXPECT_FALSE(getIsLaunchFromNotificationJni());
}

// A registration id reported on a Java thread is stored before any frame runs,
// while the GL thread keeps writing the user defaults.
TEST_F(MiscAdapterTest, ARegistrationIdFromAJavaThreadIsStoredAtOnce) {
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    std::thread java([] {
        // A JNIEnv belongs to one thread, so it is fetched inside the new thread and not captured
        // from the test's.
        JNIEnv* env = platform::Jni::env();
        jclass cls = env->FindClass("com/dunmeregames/velqora/MiscManager");
        jmethodID m = env->GetStaticMethodID(cls, "nativeSaveRegistrationID", "(Ljava/lang/String;)V");
        for (int i = 0; i < 50; ++i) {
            jstring id = platform::Jni::newString(env, "push-" + std::to_string(i));
            env->CallStaticVoidMethod(cls, m, id);
            // This native thread does not return to Java between rounds, so local references would
            // pile up until it detaches.
            env->DeleteLocalRef(id);
        }
        env->DeleteLocalRef(cls);
        // A thread attached to the JVM must detach before it ends.
        platform::Jni::detachCurrentThread();
    });
    // These writes go to another key of the same defaults while the ids arrive, so neither side
    // may lose the other's entry.
    for (int i = 0; i < 200; ++i) d->setInt(i, "busyGlThread");
    java.join();
    // The ids are written in order, so the last of the 50 must remain. No notifications are
    // processed before this check, so the store cannot depend on a later frame.
    EXPECT_EQ(d->getString("PushRegistrationID"), "push-49");
    // A new object, made after the thread has ended, does not rely on what the shared one holds in
    // memory.
    dunmere::DNMUserDefaults reread;
    EXPECT_EQ(reread.getString("PushRegistrationID"), "push-49") << "written to the file as well";
}
