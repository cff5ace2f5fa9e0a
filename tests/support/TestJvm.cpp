/*
 * Runs one JVM per test process and lets tests read and script the calls made into its Java side.
 * The JVM and recorder functions reach it through process(), whose first call picks the documents
 * folder, starts the JVM, loads the library and turns recording on. Recorded calls and scripted
 * answers sit behind static methods of the Java Recorder class, so the whole process shares them
 * and one test can see what another left.
 */
#include "TestJvm.h"

#include "HostJvm.h"
#include "TempDir.h"

#include "platform/Jni.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vqtest {

namespace {

jclass recorder(JNIEnv* e) {
    jclass c = e->FindClass("com/velqora/host/Recorder");
    if (!c) {
        e->ExceptionDescribe();
        std::abort();
    }
    return c;
}

// Takes the env as a parameter because process() calls this while its once-block is still running;
// going through env() there would enter the same call_once again.
void setRecording(JNIEnv* e, bool on) {
    platform::JniLocalFrame frame(e);
    jclass c = recorder(e);
    e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, "setRecording", "(Z)V"), on ? JNI_TRUE : JNI_FALSE);
}

struct Process {
    JavaVM* vm = nullptr;
    TempDir* documents = nullptr;  // kept for the process's life
    std::string documentsPath;
};

// The state is a function static, so the lambda uses it without capturing. Threads that arrive
// during startup wait in call_once until the JVM is ready.
Process& process() {
    static Process p;
    static std::once_flag once;
    std::call_once(once, [] {
        // A child process of a test shares its parent's folder.
        const char* given = std::getenv("VELQORA_TEST_DOCUMENTS");
        if (given && *given) {
            p.documentsPath = given;
        } else {
            p.documents = new TempDir();
            p.documentsPath = p.documents->path();
        }
        vqhost::JvmOptions options;
        options.classPath = vqhost::defaultClassPath();
        options.properties.push_back("velqora.documents=" + p.documentsPath);
        std::string error;
        p.vm = vqhost::startJvm(options, &error);
        if (!p.vm || !vqhost::systemLoad(p.vm, vqhost::defaultLibraryPath(), &error)) {
            std::fprintf(stderr, "test JVM: %s\n", error.c_str());
            std::abort();
        }
        // A load without error does not show that the engine was handed this VM, so the pointers
        // are compared.
        if (platform::Jni::javaVM() != p.vm) {
            std::fprintf(stderr, "test JVM: the library's JNI_OnLoad did not run\n");
            std::abort();
        }
        // Tests read the calls the library makes; a game run records none.
        setRecording(platform::Jni::env(), true);
    });
    return p;
}

} // namespace

JavaVM* jvm() {
    return process().vm;
}

JNIEnv* env() {
    process();
    return platform::Jni::env();
}

const std::string& documentsDir() {
    return process().documentsPath;
}

std::vector<JavaCall> javaCalls() {
    JNIEnv* e = env();
    platform::JniLocalFrame frame(e, 64);
    jclass c = recorder(e);
    jmethodID count = e->GetStaticMethodID(c, "count", "()I");
    jmethodID callAt = e->GetStaticMethodID(c, "callAt", "(I)[Ljava/lang/String;");
    std::vector<JavaCall> out;
    jint n = e->CallStaticIntMethod(c, count);
    for (jint i = 0; i < n; ++i) {
        // A frame per call frees the array on each round; without it, local references would pile
        // up in the outer frame as the recording grows.
        platform::JniLocalFrame inner(e, 16);
        auto arr = static_cast<jobjectArray>(e->CallStaticObjectMethod(c, callAt, i));
        if (!arr) break;
        JavaCall call;
        jsize len = e->GetArrayLength(arr);
        // Element 0 is the method and the rest are its arguments: {"A.b", "x"} gives method "A.b"
        // and args {"x"}.
        for (jsize k = 0; k < len; ++k) {
            auto s = static_cast<jstring>(e->GetObjectArrayElement(arr, k));
            std::string text = platform::Jni::toStdString(e, s);
            if (k == 0) call.method = text;
            else call.args.push_back(text);
            e->DeleteLocalRef(s);
        }
        out.push_back(std::move(call));
    }
    return out;
}

std::vector<JavaCall> javaCalls(const std::string& method) {
    std::vector<JavaCall> out;
    // The unfiltered javaCalls() returns a fresh vector that lives as long as the loop, so
    // matching elements can be moved out of it.
    for (auto& c : javaCalls())
        if (c.method == method) out.push_back(std::move(c));
    return out;
}

void recordJavaCalls(bool on) {
    setRecording(env(), on);
}

void clearJavaCalls() {
    JNIEnv* e = env();
    platform::JniLocalFrame frame(e);
    jclass c = recorder(e);
    e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, "clear", "()V"));
}

void setJavaAnswer(const std::string& method, const std::string& value) {
    JNIEnv* e = env();
    platform::JniLocalFrame frame(e);
    jclass c = recorder(e);
    jmethodID set = e->GetStaticMethodID(c, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V");
    e->CallStaticVoidMethod(c, set, platform::Jni::newString(e, method), platform::Jni::newString(e, value));
}

void clearJavaAnswers() {
    JNIEnv* e = env();
    platform::JniLocalFrame frame(e);
    jclass c = recorder(e);
    e->CallStaticVoidMethod(c, e->GetStaticMethodID(c, "clearAnswers", "()V"));
}

// Unlike its neighbours this does not call process(), so it does not itself start the JVM. A
// method that is not found gives the text "<no method>", which a comparison in a test then shows.
std::string callStaticString(const char* cls, const char* method, const char* sig,
                             const std::vector<std::string>& args) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, cls, method, sig)) return "<no method>";
    JNIEnv* e = info.env;
    platform::JniLocalFrame frame(e, 32);
    std::vector<jvalue> values(args.size());
    // Each argument goes in as a string object, so sig must declare String parameters, as many as
    // args has entries.
    for (std::size_t i = 0; i < args.size(); ++i) values[i].l = platform::Jni::newString(e, args[i]);
    auto r = static_cast<jstring>(e->CallStaticObjectMethodA(info.classID, info.methodID, values.data()));
    platform::Jni::clearException(e);
    return platform::Jni::toStdString(e, r);
}

} // namespace vqtest
