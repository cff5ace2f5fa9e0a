#pragma once

#include <string>

namespace dunmere {

// Opens web addresses on the device. Static only, no state.
class URLConnectionAdapter {
public:
    // Hands the address to the device side (Java "OpenURL").
    static void CallOpenURL(const std::string& url);
};

} // namespace dunmere
