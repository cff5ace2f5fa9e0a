// Setting values from the environment or a file, any bytes: every reading
// either takes the value or refuses it, and a taken address is a web address.
#include "platform/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::Settings;
    const std::string value(reinterpret_cast<const char*>(data), size);
    Settings::set("v", value);
    const std::string url = Settings::getUrl("v", "http://fallback/");
    if (url != "http://fallback/" && (url != value || !Settings::isWebAddress(url))) std::abort();
    const long seconds = Settings::getSeconds("v", 7);
    if (seconds < 1 || seconds > Settings::kMaxSeconds) std::abort();
    Settings::getInt("v", 0);
    Settings::getDouble("v", 0);
    Settings::getBool("v", false);
    if (Settings::getString("v") != value) std::abort();
    Settings::unset("v");
    return 0;
}
