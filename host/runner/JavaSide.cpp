#include "JavaSide.h"

#include "platform/Jni.h"

#include <cstdio>

namespace vqhost {

namespace {

jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

// Arguments the calls file does not copy: the contents of a saved file belong
// to the documents folder, and the user defaults among them hold the player's
// e-mail address and ids; a saved string is the player's game or guest id.
// The call keeps its place and its other arguments.
struct WithheldArgument {
    const char* method;
    int part;  // 1 is the first argument
};
const WithheldArgument kWithheld[] = {
    {"DNMFileSaver.SaveFileContentToDocuments", 2},
    {"MiscManager.SaveString", 2},
};

bool withheld(const std::string& method, int part) {
    for (const WithheldArgument& w : kWithheld)
        if (part == w.part && method == w.method) return true;
    return false;
}

} // namespace

bool JavaSide::bind(JNIEnv* env, std::string* error) {
    env_ = env;
    recorder_ = globalClass(env, "com/velqora/host/Recorder");
    activity_ = globalClass(env, "com/dunmeregames/velqora/Velqora");
    if (!recorder_ || !activity_) {
        *error = "the host's Java classes Recorder and Velqora were not found";
        return false;
    }
    setRecording_ = env->GetStaticMethodID(recorder_, "setRecording", "(Z)V");
    count_ = env->GetStaticMethodID(recorder_, "count", "()I");
    callAt_ = env->GetStaticMethodID(recorder_, "callAt", "(I)[Ljava/lang/String;");
    finishing_ = env->GetStaticMethodID(activity_, "isFinishing", "()Z");
    if (!setRecording_ || !count_ || !callAt_ || !finishing_) {
        env->ExceptionClear();
        *error = "a method of the host's Java classes Recorder or Velqora was not found";
        return false;
    }
    return true;
}

// Every call into Java is followed by a check, so that no later JNI call
// runs with an exception pending; the exception is logged and cleared.
bool JavaSide::thrown() { return platform::Jni::clearException(env_); }

void JavaSide::startRecording() {
    env_->CallStaticVoidMethod(recorder_, setRecording_, JNI_TRUE);
    thrown();
}

bool JavaSide::writeRecorded(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        *error = "cannot write the calls file " + path;
        return false;
    }
    const jint n = env_->CallStaticIntMethod(recorder_, count_);
    bool complete = !thrown();
    for (jint i = 0; complete && i < n; ++i) {
        auto call = static_cast<jobjectArray>(env_->CallStaticObjectMethod(recorder_, callAt_, i));
        if (thrown()) complete = false;
        if (!call) break;
        const jsize parts = env_->GetArrayLength(call);
        std::string method;
        for (jsize k = 0; k < parts; ++k) {
            auto part = static_cast<jstring>(env_->GetObjectArrayElement(call, k));
            if (thrown()) part = nullptr;
            const char* chars = part ? env_->GetStringUTFChars(part, nullptr) : nullptr;
            if (part) thrown();  // out of memory: no characters
            const std::string text = chars ? chars : "";
            if (k == 0) method = text;
            if (k > 0 && withheld(method, int(k)))
                std::fprintf(f, "\t<withheld: %zu bytes>", text.size());
            else
                std::fprintf(f, "%s%s", k ? "\t" : "", escaped(text).c_str());
            if (chars) env_->ReleaseStringUTFChars(part, chars);
            if (part) env_->DeleteLocalRef(part);
        }
        std::fprintf(f, "\n");
        env_->DeleteLocalRef(call);
    }
    const bool closed = std::fclose(f) == 0;
    if (!closed || !complete) *error = "cannot write the calls file " + path + (closed ? ": a call could not be read" : "");
    return closed && complete;
}

bool JavaSide::finishing() {
    const bool finishing = env_->CallStaticBooleanMethod(activity_, finishing_) == JNI_TRUE;
    return !thrown() && finishing;
}

} // namespace vqhost
