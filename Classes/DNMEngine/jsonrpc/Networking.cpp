#include "DNMEngine/jsonrpc/Networking.h"

#include "platform/Settings.h"

#include <curl/curl.h>

#include <climits>

#include <mutex>

namespace networking {

bool init() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK; });
    return ready;
}

void cleanup() {}

void limitProtocols(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

long long replyLimit() {
    return platform::Settings::getInt("maxReplyBytes", static_cast<long>(kDefaultReplyLimit), 1, LONG_MAX);
}

} // namespace networking
