#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace vqtest {

// The test process's one JVM, started on first use with the host's Java
// classes; Java has then loaded the game library (System.load), whose
// JNI_OnLoad handed the VM to the engine. The documents folder is
// $VELQORA_TEST_DOCUMENTS when set (a test's child process), else a fresh
// temporary folder of the process.
JavaVM* jvm();
JNIEnv* env();
const std::string& documentsDir();

// One call the library made into the host's Java classes.
struct JavaCall {
    std::string method;  // "Class.method"
    std::vector<std::string> args;
};

// The test JVM records calls from its start; off, nothing is kept (and what
// was recorded is forgotten), as in a game run.
void recordJavaCalls(bool on);
std::vector<JavaCall> javaCalls();
std::vector<JavaCall> javaCalls(const std::string& method);
void clearJavaCalls();
// Scripts the answer of "Class.method" (an empty optional-style null: use clearJavaAnswers).
void setJavaAnswer(const std::string& method, const std::string& value);
void clearJavaAnswers();

// Calls a static Java method "(Ljava/lang/String;)V"-style helpers used by tests.
std::string callStaticString(const char* cls, const char* method, const char* sig, const std::vector<std::string>& args);

} // namespace vqtest
