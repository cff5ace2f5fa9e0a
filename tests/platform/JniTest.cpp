/*
 * Checks the Jni helpers against a JVM: the VM's hand-over, method lookup, use from a second
 * thread, string conversion and static calls. The Java class Recorder is the far end: recorded
 * calls are read back through javaCalls, and scripted answers are set through setJavaAnswer. Both
 * records are shared between tests, so a test clears them before relying on them.
 */
#include "TestJvm.h"

#include "platform/Jni.h"

#include <gtest/gtest.h>

#include <thread>

using platform::Jni;
using platform::JniMethodInfo;

namespace {

bool recordThroughJava(const std::string& method, const std::string& arg) {
    JniMethodInfo info;
    if (!Jni::getStaticMethodInfo(info, "com/velqora/host/Recorder", "record",
                                  "(Ljava/lang/String;[Ljava/lang/String;)V"))
        return false;
    JNIEnv* e = info.env;
    platform::JniLocalFrame frame(e);
    jclass stringClass = e->FindClass("java/lang/String");
    // The string is the array's initial element, so with length 1 the array is already full.
    jobjectArray args = e->NewObjectArray(1, stringClass, Jni::newString(e, arg));
    e->CallStaticVoidMethod(info.classID, info.methodID, Jni::newString(e, method), args);
    // A Java exception turns into a false result instead of staying pending in the thread.
    return !Jni::clearException(e);
}

} // namespace

TEST(Jni, LibraryLoadHandsTheVmToTheEngine) {
    EXPECT_NE(vqtest::jvm(), nullptr);
    EXPECT_EQ(Jni::javaVM(), vqtest::jvm());
}

TEST(Jni, FailedLookupsReturnEmptyWithNoPendingException) {
    JNIEnv* e = vqtest::env();
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
    };
    const Case cases[] = {
        {"com/velqora/host/Recorder", "count", "()Ljava/lang/String;"},  // wrong signature
        {"com/velqora/host/Recorder", "noSuchMethod", "()V"},
        {"com/velqora/host/NoSuchClass", "count", "()I"},
        {"com/velqora/host/Recorder", "callAt", "(I)[Ljava/lang/String;"},  // fine, as a control
    };
    for (const auto& c : cases) {
        JniMethodInfo info;
        bool found = Jni::getStaticMethodInfo(info, c.cls, c.method, c.sig);
        EXPECT_EQ(found, std::string(c.method) == "callAt") << c.method << c.sig;
        // A failed JNI lookup raises a Java exception, and most JNI calls are illegal while one is
        // pending, so a leftover would spoil the next case.
        EXPECT_FALSE(e->ExceptionCheck()) << c.method << c.sig;
        if (!found) {
            EXPECT_EQ(info.methodID, nullptr);
        }
    }
}

TEST(Jni, CallFromWorkerThreadAttachesAndWorks) {
    vqtest::clearJavaCalls();
    bool ok = false;
    // `ok` needs no lock, since it is read after join.
    std::thread worker([&] { ok = recordThroughJava("Test.fromWorker", "hello"); });
    worker.join();
    EXPECT_TRUE(ok);
    auto calls = vqtest::javaCalls("Test.fromWorker");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"hello"});
}

TEST(Jni, StringsCrossFaithfully) {
    JNIEnv* e = vqtest::env();
    platform::JniLocalFrame frame(e);
    // JNI's own modified UTF-8 writes U+0000 as two bytes and the emoji as a six-byte surrogate
    // pair, so these two texts catch a conversion that passes bytes straight through.
    const std::string texts[] = {"", "plain", "caf\xc3\xa9", "emoji \xf0\x9f\x83\x8f", std::string("nul\0byte", 8)};
    for (const auto& t : texts) {
        jstring j = Jni::newString(e, t);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(Jni::toStdString(e, j), t);
    }
}

TEST(Jni, ScriptedAnswersAndRecordedCalls) {
    vqtest::clearJavaCalls();
    vqtest::setJavaAnswer("Test.answer", "forty-two");
    // The first argument is the key of the answer, the second what comes back when none is set.
    EXPECT_EQ(vqtest::callStaticString("com/velqora/host/Recorder", "answer",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       {"Test.answer", "fallback"}),
              "forty-two");
    vqtest::clearJavaAnswers();
    EXPECT_EQ(vqtest::callStaticString("com/velqora/host/Recorder", "answer",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       {"Test.answer", "fallback"}),
              "fallback");
}
