#pragma once

#include <string>

namespace platform {

// The application's settings: "settings.json" in the package, one JSON object
// of names to values. Each value can be overridden for the host by an
// environment variable named VELQORA_ and the name in upper snake case
// ("serverUrl" -> VELQORA_SERVER_URL), and in-process by set() (tests).
class Settings {
public:
    static std::string getString(const std::string& name, const std::string& fallback = "");
    static long getInt(const std::string& name, long fallback = 0);
    static double getDouble(const std::string& name, double fallback = 0);
    static bool getBool(const std::string& name, bool fallback = false);

    static void set(const std::string& name, const std::string& value);
    static void unset(const std::string& name);
    // Forget the loaded file (it is read again on next use) and every set().
    static void reload();

    static std::string environmentName(const std::string& name);
};

} // namespace platform
