/*
 * Carries analytics events and revenue from C++ to static methods of one Java class. The adapter
 * methods move their strings into the extern "C" functions, which look up the Java method, convert
 * the text to Java strings, make the call and clear an exception it left. No state is kept between
 * calls, so their order does not matter here.
 */
#include "services/GoogleAnalyticsAdapter.h"

#include "platform/Jni.h"

namespace {

const char* const kAnalyticsManager = "com/dunmeregames/velqora/GoogleAnalyticsManager";

} // namespace

extern "C" {

void logGAEventJni(std::string category, std::string action, std::string label, double value) {
    platform::JniMethodInfo info;
    // The signature must match the Java declaration exactly: three Strings and a double (D),
    // returning void (V). On a mismatch the lookup fails and the event is dropped before a Java
    // string is made.
    if (!platform::Jni::getStaticMethodInfo(info, kAnalyticsManager, "LogGAEvent",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;D)V"))
        return;
    JNIEnv* env = info.env;
    // Opened before the strings are made, so that their local references belong to this frame.
    // Without one, a thread that stays in native code would pile them up until the reference table
    // is full.
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, category),
                              platform::Jni::newString(env, action), platform::Jni::newString(env, label), value);
    // Most JNI calls are not allowed while an exception is pending, so one thrown by Java must not
    // outlive this function.
    platform::Jni::clearException(env);
}

void logCustomEventJni(std::string eventName, std::string subEvent1, std::string subEvent2, std::string subEvent3,
                       std::string value, std::string level) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kAnalyticsManager, "LogEvent",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                            "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"))
        return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    // The arguments are variadic and the compiler does not check them against the signature: six
    // strings, in exactly this order.
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, eventName),
                              platform::Jni::newString(env, subEvent1), platform::Jni::newString(env, subEvent2),
                              platform::Jni::newString(env, subEvent3), platform::Jni::newString(env, value),
                              platform::Jni::newString(env, level));
    platform::Jni::clearException(env);
}

void RevenueTrackingJni(std::string productId, std::string title, double price, std::string transactionId) {
    platform::JniMethodInfo info;
    // The D stands third, between the title and the transaction id. Moving the price in the call
    // without moving it here would make Java read a reference as a number.
    if (!platform::Jni::getStaticMethodInfo(info, kAnalyticsManager, "RevenueTracking",
                                            "(Ljava/lang/String;Ljava/lang/String;DLjava/lang/String;)V"))
        return;
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, productId),
                              platform::Jni::newString(env, title), price, platform::Jni::newString(env, transactionId));
    platform::Jni::clearException(env);
}

} // extern "C"

namespace dunmere {

void GoogleAnalyticsAdapter::logGAEvent(std::string category, std::string action, std::string label, double value) {
    logGAEventJni(std::move(category), std::move(action), std::move(label), value);
}

void GoogleAnalyticsAdapter::logCustomEvent(std::string eventName, std::string subEvent1, std::string subEvent2,
                                            std::string subEvent3, std::string value, std::string level) {
    logCustomEventJni(std::move(eventName), std::move(subEvent1), std::move(subEvent2), std::move(subEvent3),
                      std::move(value), std::move(level));
}

void GoogleAnalyticsAdapter::RevenueTracking(std::string productId, std::string title, double price,
                                             std::string transactionId) {
    RevenueTrackingJni(std::move(productId), std::move(title), price, std::move(transactionId));
}

void GoogleAnalyticsAdapter::setGAId() {}

} // namespace dunmere
