#pragma once

// For runner plugins: scripts what the host's Java side answers to one of its
// methods ("Class.method"), as vqtest::setJavaAnswer does in a test process.
// Logs and does nothing when the recorder is missing.

#include "platform/Jni.h"
#include "platform/Log.h"

#include <string>

namespace vqtest {

inline void setRunnerJavaAnswer(const std::string& method, const std::string& value) {
    platform::JniMethodInfo m;
    if (!platform::Jni::getStaticMethodInfo(m, "com/velqora/host/Recorder", "setAnswer",
                                            "(Ljava/lang/String;Ljava/lang/String;)V")) {
        platform::logTag("TEST", "no Recorder.setAnswer");
        return;
    }
    platform::JniLocalFrame frame(m.env);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, platform::Jni::newString(m.env, method),
                                platform::Jni::newString(m.env, value));
    platform::Jni::clearException(m.env);
}

} // namespace vqtest
