#pragma once

#include <string>

namespace dunmere {

// Device identifiers of the platform layer. This platform has none of its own
// (the game takes its device id from the Java side), so each is empty.
class UniqueDeviceID {
public:
    static std::string uniqueDeviceIdentifierInInt();
    static std::string uniqueDeviceIdentifier();
    static std::string uniqueGlobalDeviceIdentifier();
};

} // namespace dunmere
