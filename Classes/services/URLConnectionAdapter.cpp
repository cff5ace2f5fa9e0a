/*
 * Passes a web address on to OpenURLJni, without checking or changing it.
 */
#include "services/URLConnectionAdapter.h"

#include "services/MiscAdapter.h"

namespace dunmere {

void URLConnectionAdapter::CallOpenURL(const std::string& url) { OpenURLJni(url.c_str()); }

} // namespace dunmere
