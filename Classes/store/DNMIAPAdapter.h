#pragma once

namespace dunmere {

// The store adapter. Only its network check is here so far.
class DNMIAPAdapter {
public:
    // Whether the device reports a network connection.
    static bool HaveNetwork();
};

} // namespace dunmere
