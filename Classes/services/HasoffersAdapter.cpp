/*
 * Reports installs, purchases and named actions to static methods of one Java class. The adapter
 * methods hand over to the extern "C" functions, which look up the Java method, call it and clear
 * an exception; the instance itself holds no data.
 */
#include "services/HasoffersAdapter.h"

#include "platform/Jni.h"
#include "platform/Log.h"

namespace {

const char* const kHasOffersManager = "com/dunmeregames/velqora/HasOffersManager";

} // namespace

extern "C" {

void TrackInstallsJni() {
    platform::JniMethodInfo info;
    // No Java strings are made for this call, so it opens no local frame, unlike the two below.
    if (!platform::Jni::getStaticMethodInfo(info, kHasOffersManager, "TrackInstall", "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    platform::Jni::clearException(info.env);
}

void TrackRevenueJni(double amount) {
    platform::JniMethodInfo info;
    // Java has two methods named "TrackAction", and the signature alone picks one: text, double
    // and text here, a single text in TrackActionJni.
    if (!platform::Jni::getStaticMethodInfo(info, kHasOffersManager, "TrackAction",
                                            "(Ljava/lang/String;DLjava/lang/String;)V"))
        return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, "Purchase"), amount,
                              platform::Jni::newString(env, "USD"));
    platform::Jni::clearException(env);
}

void TrackActionJni(std::string action) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kHasOffersManager, "TrackAction", "(Ljava/lang/String;)V")) return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, action));
    platform::Jni::clearException(env);
}

} // extern "C"

namespace vqr {

HasoffersAdapter* HasoffersAdapter::GetInstance() {
    platform::log("MAT : GetInstance");
    // The language runs this initialisation once, even when threads arrive together.
    static HasoffersAdapter* instance = new HasoffersAdapter();
    return instance;
}

void HasoffersAdapter::TrackInstalls() {
    platform::log("MAT : TrackInstalls");
    TrackInstallsJni();
}

void HasoffersAdapter::TrackRevenue(float dollars) {
    // Widening keeps the float's rounding: 4.99f arrives as about 4.98999977.
    TrackRevenueJni(static_cast<double>(dollars));
}

void HasoffersAdapter::TrackAction(std::string action, bool) {
    platform::log("MAT : TrackAction");
    TrackActionJni(std::move(action));
}

} // namespace vqr
