#pragma once

#include <string>

namespace platform {

// The application's settings: "settings.json" in the package, one JSON object
// of names to values. Each value can be overridden for the host by an
// environment variable named VELQORA_ and the name in upper snake case
// ("serverUrl" -> VELQORA_SERVER_URL), and in-process by set() (tests).
//
// A value the reader cannot take as asked (a number where text is wanted,
// text that is no whole number, a time-out out of range, an address that is
// no http or https URL with a host) is refused: the default applies and the
// engine log says once, until the next reload, which setting it was, where it
// came from and what is wrong with it, never the text itself (it may be a key).
// Safe from any thread.
class Settings {
public:
    static std::string getString(const std::string& name, const std::string& fallback = "");
    // A whole number (a JSON integer, or its decimal text), within [min, max].
    static long getInt(const std::string& name, long fallback = 0);
    static long getInt(const std::string& name, long fallback, long min, long max);
    // Whole seconds from 1 to kMaxSeconds.
    static long getSeconds(const std::string& name, long fallback);
    static double getDouble(const std::string& name, double fallback = 0);
    // A JSON boolean, or the text true/false, yes/no, on/off, 1/0.
    static bool getBool(const std::string& name, bool fallback = false);
    // An http or https URL with a host.
    static std::string getUrl(const std::string& name, const std::string& fallback = "");

    static void set(const std::string& name, const std::string& value);
    static void unset(const std::string& name);
    // Forget the loaded file (it is read again on next use) and every set().
    static void reload();

    static std::string environmentName(const std::string& name);
    // Whether the text is an http or https URL with a host.
    static bool isWebAddress(const std::string& text);

    static constexpr long kMaxSeconds = 3600;
};

} // namespace platform
