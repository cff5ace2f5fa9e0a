/*
 * Answers each identifier request with an empty string, so callers must be ready for one.
 */
#include "DNMEngine/core/UniqueDeviceID.h"

namespace dunmere {

std::string UniqueDeviceID::uniqueDeviceIdentifierInInt() { return std::string(); }
std::string UniqueDeviceID::uniqueDeviceIdentifier() { return std::string(); }
std::string UniqueDeviceID::uniqueGlobalDeviceIdentifier() { return std::string(); }

} // namespace dunmere
