#pragma once

#include <string>

extern "C" {
// The Java calls, one each; a method that cannot be found sends nothing.
void logGAEventJni(std::string category, std::string action, std::string label, double value);
void logCustomEventJni(std::string eventName, std::string subEvent1, std::string subEvent2, std::string subEvent3,
                       std::string value, std::string level);
void RevenueTrackingJni(std::string productId, std::string title, double price, std::string transactionId);
}

namespace dunmere {

// The bridge to the Java analytics class (com/dunmeregames/velqora/GoogleAnalyticsManager):
// plain events, the custom events of the event table and revenue. Static only;
// runs on the calling thread. Nothing reaches the caller when Java cannot be asked.
class GoogleAnalyticsAdapter {
public:
    static void logGAEvent(std::string category, std::string action, std::string label, double value);
    static void logCustomEvent(std::string eventName, std::string subEvent1, std::string subEvent2,
                               std::string subEvent3, std::string value, std::string level);
    static void RevenueTracking(std::string productId, std::string title, double price, std::string transactionId);
    // Does nothing: the Java side chooses its tracking id.
    static void setGAId();
};

} // namespace dunmere
