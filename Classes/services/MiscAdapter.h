#pragma once

#include "platform/Object.h"

#include <string>

namespace dunmere {

// The bridge to the device side of the Java application. Only what the
// application shell uses is here so far.
class MiscAdapter : public platform::Object {
public:
    static MiscAdapter* GetInstance();

    // False when the Java side cannot be asked.
    static bool IsConnectedToNetwork();
    void ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                    const std::string& button, const std::string& storeUrl);
    // The native maintenance alert (Java "ShowMaintenanceModeAlertView"); returns at once.
    void ShowNativeMaintenanceModeAlert(const std::string& title, const std::string& message,
                                        const std::string& button);
    // Both "" on this platform.
    std::string GetIdentifierForVendor() { return std::string(); }
    std::string GetAdvertisingIdentifier() { return std::string(); }
    // The device's native activity indicator.
    static void ShowActivityInticator();
    static void HideActivityInticator();
    // The device's reminder of the hourly bonus and of the daily card, due in so many seconds.
    void SetLocalNotificationForHourlyBonusWithTimeRemaining(int seconds);
    void SetLocalNotificationForDailyBonusWithTimeRemaining(int seconds);

    // The device id of the Java side ("" when it cannot be asked); the second
    // is the same text, not a number.
    std::string uniqueDeviceIdentifier();
    std::string uniqueDeviceIdentifierInInt();
    // The Java side's string store: the stored text, the fallback when
    // nothing is stored, "" (not the fallback) when Java cannot be asked.
    std::string GetString(const std::string& key, const std::string& fallback);
    void SaveString(const std::string& key, const std::string& value);
    // The same store's flags and whole numbers: false and 0 when Java cannot be asked.
    void SaveBoolean(const std::string& key, bool value);
    bool GetBoolean(const std::string& key, bool fallback);
    void SaveInteger(const std::string& key, int value);
    int GetInteger(const std::string& key, int fallback);

private:
    MiscAdapter() = default;
};

} // namespace dunmere
