#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>

// The device side's static methods (Java "com/dunmeregames/velqora/MiscManager"),
// one wrapper each. A method that cannot be found is not called and its
// wrapper returns "", false or 0.
extern "C" {
void InitJni();
std::string GetDeviceIDJni();
std::string GetPushRegIdJni();
void SaveBooleanJni(const char* key, bool value);
void SaveIntegerJni(const char* key, int value);
void SaveLongJni(const char* key, std::int64_t value);
std::int64_t GetLongJni(const char* key, std::int64_t fallback);
bool GetBooleanJni(const char* key, bool fallback);
int GetIntegerJni(const char* key, int fallback);
void SaveStringJni(const char* key, const char* value);
// "" (not the fallback) when the method cannot be found.
std::string GetStringJni(const char* key, const char* fallback);
bool IsConnectedToNetworkJni();
void OpenURLJni(const char* url);
void SetLocalNotificationForHourlyBonusWithTimeRemainingJni(int seconds);
void SetLocalNotificationForDailyBonusWithTimeRemainingJni(int seconds);
void ClearAllNotificationJni();
void SetAutomaticSleepModeDisableJni(bool disable);
void showFBLoginAlertViewJni();
void ShowUpdateAlertJni(const char* title, const char* message, const char* button, const char* storeUrl);
void ShowMaintenanceModeAlertJni(const char* title, const char* message, const char* button);
void ShowActivityInticatorJni();
void HideActivityInticatorJni();
void ShowCrossPromoViewJni(const char* url);
void ShowSupportTicketJni(const char* url);
}

namespace dunmere {

// The device facade: device id, the Java side's key-value store (the library
// keeps no copy), the network state, local bonus notifications, screen
// sleep, alerts, the activity indicator, the cross-promotion view and the
// support page. One instance for the process, never released. Calls run on
// the calling thread (the GL thread in practice).
class MiscAdapter : public platform::Object {
public:
    static MiscAdapter* GetInstance();

    // The device id ("" when Java cannot be asked); all three give the same text.
    std::string uniqueDeviceIdentifier();
    std::string uniqueDeviceIdentifierInInt();
    std::string uniqueGlobalDeviceIdentifier();
    // Both "" on this platform, without asking Java.
    std::string GetIdentifierForVendor() { return std::string(); }
    std::string GetAdvertisingIdentifier() { return std::string(); }

    // The Java side's store: the stored value, the fallback when nothing is
    // stored, "" / false / 0 (not the fallback) when Java cannot be asked.
    void SaveBoolean(const std::string& key, bool value);
    bool GetBoolean(const std::string& key, bool fallback);
    void SaveInteger(const std::string& key, int value);
    int GetInteger(const std::string& key, int fallback);
    // Longs keep all 64 bits both ways.
    void SaveLong(const std::string& key, std::int64_t value);
    std::int64_t GetLong(const std::string& key, std::int64_t fallback);
    void SaveString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& fallback);

    // False when the Java side cannot be asked.
    static bool IsConnectedToNetwork();
    // Seconds from now.
    void SetLocalNotificationForHourlyBonusWithTimeRemaining(int seconds);
    void SetLocalNotificationForDailyBonusWithTimeRemaining(int seconds);
    void ClearAllNotification();
    // True keeps the device awake, false lets it sleep again.
    static void SetAutomaticSleepModeDisable(bool disable);
    void showFBLoginAlertView();
    void ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                    const std::string& button, const std::string& storeUrl);
    // The native maintenance alert (Java "ShowMaintenanceModeAlertView"); returns at once.
    void ShowNativeMaintenanceModeAlert(const std::string& title, const std::string& message,
                                        const std::string& button);
    // The device's native activity indicator.
    static void ShowActivityInticator();
    static void HideActivityInticator();
    // Opens the cross-promotion view at the address; the package name takes no part.
    void CrossPromoView(const std::string& url, const std::string& packageName);
    // Opens the support page: base "?appid=" service "&uid=" user, both ids percent-encoded.
    void showSupportTicket(const std::string& baseUrl, const std::string& serviceId, const std::string& userId);
    // The support page's address as showSupportTicket builds it.
    static std::string supportTicketUrl(const std::string& baseUrl, const std::string& serviceId,
                                        const std::string& userId);

private:
    MiscAdapter() = default;
};

} // namespace dunmere
