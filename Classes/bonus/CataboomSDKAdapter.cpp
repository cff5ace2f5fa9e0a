#include "bonus/CataboomSDKAdapter.h"

#include "platform/Log.h"

namespace dunmere {

void CataboomSDKAdapter::InitializeCataboomSDK() {}

void CataboomSDKAdapter::LoginToCataboom(const std::string&) {
    platform::logTag("Cataboom", "sweepstakes log-in asked for; the bridge is not built yet");
}

} // namespace dunmere
