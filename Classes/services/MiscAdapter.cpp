#include "services/MiscAdapter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"

#include "platform/JniStaticCall.h"
#include "platform/Log.h"

#include <cinttypes>

namespace {

const char* const kMiscManager = "com/dunmeregames/velqora/MiscManager";
using platform::JniStaticCall;

} // namespace

extern "C" {

void InitJni() { JniStaticCall::callVoid(kMiscManager, "Init", "()V"); }

std::string GetDeviceIDJni() { return JniStaticCall::callString(kMiscManager, "GetDeviceID", "()Ljava/lang/String;"); }

std::string GetPushRegIdJni() { return JniStaticCall::callString(kMiscManager, "GetPushRegId", "()Ljava/lang/String;"); }

void SaveBooleanJni(const char* key, bool value) {
    JniStaticCall::callVoid(kMiscManager, "SaveBoolean", "(Ljava/lang/String;Z)V", key, value);
}

void SaveIntegerJni(const char* key, int value) {
    JniStaticCall::callVoid(kMiscManager, "SaveInteger", "(Ljava/lang/String;I)V", key, value);
}

void SaveLongJni(const char* key, std::int64_t value) {
    JniStaticCall::callVoid(kMiscManager, "SaveLong", "(Ljava/lang/String;J)V", key, static_cast<jlong>(value));
}

std::int64_t GetLongJni(const char* key, std::int64_t fallback) {
    return JniStaticCall::callLong(kMiscManager, "GetLong", "(Ljava/lang/String;J)J", key, static_cast<jlong>(fallback));
}

bool GetBooleanJni(const char* key, bool fallback) {
    return JniStaticCall::callBool(kMiscManager, "GetBoolean", "(Ljava/lang/String;Z)Z", key, fallback);
}

int GetIntegerJni(const char* key, int fallback) {
    return JniStaticCall::callInt(kMiscManager, "GetInteger", "(Ljava/lang/String;I)I", key, fallback);
}

void SaveStringJni(const char* key, const char* value) {
    JniStaticCall::callVoid(kMiscManager, "SaveString", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

std::string GetStringJni(const char* key, const char* fallback) {
    return JniStaticCall::callString(kMiscManager, "GetString",
                                     "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", key, fallback);
}

bool IsConnectedToNetworkJni() { return JniStaticCall::callBool(kMiscManager, "IsConnectedToNetwork", "()Z"); }

void OpenURLJni(const char* url) { JniStaticCall::callVoid(kMiscManager, "OpenURL", "(Ljava/lang/String;)V", url); }

void SetLocalNotificationForHourlyBonusWithTimeRemainingJni(int seconds) {
    JniStaticCall::callVoid(kMiscManager, "SetLocalNotificationForHourlyBonusWithTimeRemaining", "(I)V", seconds);
}

void SetLocalNotificationForDailyBonusWithTimeRemainingJni(int seconds) {
    JniStaticCall::callVoid(kMiscManager, "SetLocalNotificationForDailyBonusWithTimeRemaining", "(I)V", seconds);
}

void ClearAllNotificationJni() { JniStaticCall::callVoid(kMiscManager, "ClearAllNotification", "()V"); }

void SetAutomaticSleepModeDisableJni(bool disable) {
    JniStaticCall::callVoid(kMiscManager, "SetAutomaticSleepModeDisable", "(Z)V", disable);
}

void showFBLoginAlertViewJni() { JniStaticCall::callVoid(kMiscManager, "showFBLoginAlertView", "()V"); }

void ShowUpdateAlertJni(const char* title, const char* message, const char* button, const char* storeUrl) {
    JniStaticCall::callVoid(kMiscManager, "ShowUpdateAlertView",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title,
                            message, button, storeUrl);
}

void ShowMaintenanceModeAlertJni(const char* title, const char* message, const char* button) {
    JniStaticCall::callVoid(kMiscManager, "ShowMaintenanceModeAlertView",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title, message, button);
}

void ShowActivityInticatorJni() { JniStaticCall::callVoid(kMiscManager, "ShowActivityInticator", "()V"); }

void HideActivityInticatorJni() { JniStaticCall::callVoid(kMiscManager, "HideActivityInticator", "()V"); }

void ShowCrossPromoViewJni(const char* url) {
    JniStaticCall::callVoid(kMiscManager, "ShowCrossPromo", "(Ljava/lang/String;)V", url);
}

void ShowSupportTicketJni(const char* url) {
    JniStaticCall::callVoid(kMiscManager, "ShowSupportTicket", "(Ljava/lang/String;)V", url);
}

// ---- Natives of the device side

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_MiscManager_nativeLogInFromAlertViewCallBack(JNIEnv*, jclass) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("LogInFromAlertView");
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_MiscManager_nativeCrossPromoCallBack(JNIEnv*, jclass) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CROSS_PROMO_REWARD_COIN");
}

JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_MiscManager_nativeCrossPromoClosedCallBack(JNIEnv*, jclass) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CROSS_PROMO_CLOSED");
}

// Stored at once on the calling thread; the user defaults take their own lock.
JNIEXPORT void JNICALL Java_com_dunmeregames_velqora_MiscManager_nativeSaveRegistrationID(JNIEnv* env, jclass,
                                                                                           jstring id) {
    platform::ScopedAutoreleasePool pool;
    std::string text = platform::Jni::toStdString(env, id);
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    d->setString(text, "PushRegistrationID");
    d->synchronize();
}

} // extern "C"

namespace dunmere {

namespace {

// RFC 3986 unreserved characters stay; every other byte becomes %XX.
std::string percentEncoded(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

MiscAdapter* MiscAdapter::GetInstance() {
    static MiscAdapter* instance = new MiscAdapter();
    return instance;
}

std::string MiscAdapter::uniqueDeviceIdentifier() { return GetDeviceIDJni(); }
std::string MiscAdapter::uniqueDeviceIdentifierInInt() { return GetDeviceIDJni(); }
std::string MiscAdapter::uniqueGlobalDeviceIdentifier() { return GetDeviceIDJni(); }

void MiscAdapter::SaveBoolean(const std::string& key, bool value) { SaveBooleanJni(key.c_str(), value); }
bool MiscAdapter::GetBoolean(const std::string& key, bool fallback) { return GetBooleanJni(key.c_str(), fallback); }
void MiscAdapter::SaveInteger(const std::string& key, int value) { SaveIntegerJni(key.c_str(), value); }
int MiscAdapter::GetInteger(const std::string& key, int fallback) { return GetIntegerJni(key.c_str(), fallback); }

void MiscAdapter::SaveLong(const std::string& key, std::int64_t value) {
    platform::log("Stored Time jni %" PRId64, value);
    SaveLongJni(key.c_str(), value);
}

std::int64_t MiscAdapter::GetLong(const std::string& key, std::int64_t fallback) {
    std::int64_t value = GetLongJni(key.c_str(), fallback);
    platform::log("Stored Time jni retrieved %" PRId64, value);
    return value;
}

void MiscAdapter::SaveString(const std::string& key, const std::string& value) {
    SaveStringJni(key.c_str(), value.c_str());
}

std::string MiscAdapter::GetString(const std::string& key, const std::string& fallback) {
    return GetStringJni(key.c_str(), fallback.c_str());
}

bool MiscAdapter::IsConnectedToNetwork() { return IsConnectedToNetworkJni(); }

void MiscAdapter::SetLocalNotificationForHourlyBonusWithTimeRemaining(int seconds) {
    SetLocalNotificationForHourlyBonusWithTimeRemainingJni(seconds);
}

void MiscAdapter::SetLocalNotificationForDailyBonusWithTimeRemaining(int seconds) {
    SetLocalNotificationForDailyBonusWithTimeRemainingJni(seconds);
}

void MiscAdapter::ClearAllNotification() { ClearAllNotificationJni(); }
void MiscAdapter::SetAutomaticSleepModeDisable(bool disable) { SetAutomaticSleepModeDisableJni(disable); }
void MiscAdapter::showFBLoginAlertView() { showFBLoginAlertViewJni(); }

void MiscAdapter::ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                             const std::string& button, const std::string& storeUrl) {
    ShowUpdateAlertJni(title.c_str(), message.c_str(), button.c_str(), storeUrl.c_str());
}

void MiscAdapter::ShowNativeMaintenanceModeAlert(const std::string& title, const std::string& message,
                                                 const std::string& button) {
    ShowMaintenanceModeAlertJni(title.c_str(), message.c_str(), button.c_str());
}

void MiscAdapter::ShowActivityInticator() { ShowActivityInticatorJni(); }
void MiscAdapter::HideActivityInticator() { HideActivityInticatorJni(); }

void MiscAdapter::CrossPromoView(const std::string& url, const std::string&) { ShowCrossPromoViewJni(url.c_str()); }

std::string MiscAdapter::supportTicketUrl(const std::string& baseUrl, const std::string& serviceId,
                                          const std::string& userId) {
    return baseUrl + "?appid=" + percentEncoded(serviceId) + "&uid=" + percentEncoded(userId);
}

void MiscAdapter::showSupportTicket(const std::string& baseUrl, const std::string& serviceId,
                                    const std::string& userId) {
    ShowSupportTicketJni(supportTicketUrl(baseUrl, serviceId, userId).c_str());
}

} // namespace dunmere
