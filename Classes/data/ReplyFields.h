#pragma once

#include "platform/Dictionary.h"

#include <string>

namespace ostrelune {

// Readings of a server reply's members, as the reply handlers take them:
// scalars through the engine dictionary's value lookup (a missing number
// reads as 0, a missing text as ""), and the checked readings that tell a
// member that is not there, or not of its kind, from one that is.
class ReplyFields {
public:
    // The dictionary under the key of `object` (itself a dictionary), or null.
    static platform::Dictionary* dictionary(platform::Object* object, const std::string& key);
    // The text of the scalar under the key; "" when there is none.
    static std::string text(const platform::Dictionary* d, const std::string& key);
    // The scalar read as C atoi / atof; 0 when there is none.
    static int integer(const platform::Dictionary* d, const std::string& key);
    static float real(const platform::Dictionary* d, const std::string& key);
    // True (and `out` set) only when the member is a JSON integer that fits an int.
    static bool exactInt(const platform::Dictionary* d, const std::string& key, int& out);
    // True (and `out` set) only when the member is a whole JSON number of at
    // least 0 (an integer, or a real without a fraction).
    static bool wholeSeconds(const platform::Dictionary* d, const std::string& key, long long& out);
    // An id as trace lines show it: its last four characters after "...",
    // or whole with the "logBodies" setting on (player data in the log).
    static std::string traceId(const std::string& id);
};

} // namespace ostrelune
