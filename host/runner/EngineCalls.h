#pragma once

#include <jni.h>

#include <string>

namespace vqhost {

// The natives the Java side calls, called through the JVM as the app's Java
// classes would call them (the renderer's and the activity's).
class EngineCalls {
public:
    // Finds the classes and methods; false with the reason when one is missing.
    bool bind(JNIEnv* env, std::string* error);

    void surfaceCreated(int width, int height);  // the renderer start-up native
    void drawFrame();
    void pause();
    void resume();
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    bool backKey();
    void homeKey();
    // The keyboard: whether the library has it open, typed text, the delete key.
    bool keyboardShown();
    void insertText(const std::string& text);
    void deleteBackward();

    // Whether any call left a Java exception (described on standard error).
    bool failed() const { return failed_; }

private:
    void check();
    void touchArrays(jmethodID method, int id, float x, float y);

    JNIEnv* env_ = nullptr;
    jclass renderer_ = nullptr;
    jclass activity_ = nullptr;
    jmethodID init_ = nullptr, render_ = nullptr, pause_ = nullptr, resume_ = nullptr;
    jmethodID begin_ = nullptr, end_ = nullptr, move_ = nullptr, cancel_ = nullptr;
    jmethodID back_ = nullptr, home_ = nullptr;
    jmethodID keyboard_ = nullptr, insert_ = nullptr, delete_ = nullptr;
    bool failed_ = false;
};

} // namespace vqhost
