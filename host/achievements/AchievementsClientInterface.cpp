/*
 * Records each progress update as text, then passes it to a static Java method. The answer comes
 * back through the exported native function at the end, which calls the callback on the Java
 * thread that delivers it. Between the two, the callback travels through Java as a plain integer.
 * The record is shared between threads and guarded by one mutex.
 */
#include "AchievementsClientInterface.h"
#include "AchievementServiceRecord.h"

#include "platform/Jni.h"

#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <mutex>

namespace {

std::mutex recordMutex;
std::vector<std::string> record;

} // namespace

namespace vqhost {

std::vector<std::string> achievementRequests() {
    std::lock_guard<std::mutex> lock(recordMutex);
    // Returns a copy made under the lock, so the caller can read it while new requests arrive.
    return record;
}

void clearAchievementRequests() {
    std::lock_guard<std::mutex> lock(recordMutex);
    record.clear();
}

} // namespace vqhost

namespace AmazonGames {

void AchievementsClientInterface::updateProgress(const char* achievementId, float percentComplete,
                                                 IUpdateProgressCb* callback, int developerTag) {
    std::string id = achievementId ? achievementId : "";
    char percent[32];
    // One decimal, rounded: 33.333 is recorded as "33.3".
    std::snprintf(percent, sizeof percent, "%.1f", static_cast<double>(percentComplete));
    {
        // The lock covers only the append and is released before the call into Java.
        std::lock_guard<std::mutex> lock(recordMutex);
        record.push_back(id + " " + percent);
    }
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, "com/velqora/host/AchievementService", "updateProgress",
                                            "(Ljava/lang/String;FJI)V"))
        return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, id),
                              static_cast<jfloat>(percentComplete),
                              static_cast<jlong>(reinterpret_cast<std::uintptr_t>(callback)),
                              static_cast<jint>(developerTag));
    platform::Jni::clearException(env);
}

} // namespace AmazonGames

// The Java side's answer to one request: the callback hears of it on the
// calling Java thread.
extern "C" JNIEXPORT void JNICALL Java_com_velqora_host_AchievementService_nativeUpdateProgressAnswer(
    JNIEnv* env, jclass, jlong callback, jstring achievementId, jint errorCode, jint developerTag) {
    // Turns the integer back into the pointer given to updateProgress, so the callback object must
    // still exist when the answer arrives.
    auto* cb = reinterpret_cast<AmazonGames::IUpdateProgressCb*>(static_cast<std::uintptr_t>(callback));
    if (!cb) return;
    std::string id = platform::Jni::toStdString(env, achievementId);
    // The response points into the local id string, so a callback that needs the id later must
    // copy it.
    AmazonGames::UpdateProgressResponse response{id.c_str()};
    cb->onUpdateProgressCb(static_cast<AmazonGames::ErrorCode>(errorCode), &response, static_cast<int>(developerTag));
}
