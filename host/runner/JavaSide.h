#pragma once

#include <jni.h>

#include <string>

namespace vqhost {

// What the runner asks of the host's Java classes: the call recorder (on
// for --calls, written out at the end) and whether the activity was asked
// to finish. Main thread only.
class JavaSide {
public:
    // Finds the classes; false with the reason when one is missing.
    bool bind(JNIEnv* env, std::string* error);
    // Turns the recording of the library's Java calls on.
    void startRecording();
    // Writes the recorded calls to the file, one a line: the name, then each
    // argument, separated by tabs (tabs and line ends inside shown as \t, \n);
    // a saved file's contents appear as their length only.
    bool writeRecorded(const std::string& path, std::string* error);
    // True once the library asked the activity to finish ("Velqora.QuitGame").
    bool finishing();

private:
    // True (and cleared, with a log line) when the last call threw.
    bool thrown();

    JNIEnv* env_ = nullptr;
    jclass recorder_ = nullptr;
    jclass activity_ = nullptr;
    jmethodID setRecording_ = nullptr, count_ = nullptr, callAt_ = nullptr, finishing_ = nullptr;
};

} // namespace vqhost
