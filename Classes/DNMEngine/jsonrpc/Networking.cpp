#include "DNMEngine/jsonrpc/Networking.h"

#include "platform/Settings.h"

#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

namespace networking {

namespace {

// Opens the first socket of the look-up's results that `use` accepts.
template <class Use>
int open(TransportProtocol protocol, const std::string& address, std::uint16_t port, int flags,
         sockaddr_storage* sockaddr, socklen_t* addrlen, Use use) {
    if (port == 0 || address.empty()) return -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = protocol == TCP ? SOCK_STREAM : SOCK_DGRAM;
    hints.ai_protocol = protocol;
    hints.ai_flags = flags;
    addrinfo* results = nullptr;
    if (::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &results) != 0) return -1;
    int sock = -1;
    for (addrinfo* p = results; p; p = p->ai_next) {
        sock = ::socket(p->ai_family, p->ai_socktype | SOCK_CLOEXEC, p->ai_protocol);
        if (sock == -1) continue;
        if (!use(sock, p)) {
            ::close(sock);
            sock = -1;
            continue;
        }
        if (sockaddr && addrlen) {
            std::memcpy(sockaddr, p->ai_addr, p->ai_addrlen);
            *addrlen = p->ai_addrlen;
        }
        break;
    }
    ::freeaddrinfo(results);
    return sock;
}

} // namespace

bool init() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK; });
    return ready;
}

void cleanup() {}

int connect(TransportProtocol protocol, const std::string& address, std::uint16_t port, sockaddr_storage* sockaddr,
            socklen_t* addrlen) {
    return open(protocol, address, port, 0, sockaddr, addrlen, [protocol](int sock, const addrinfo* p) {
        return protocol != TCP || ::connect(sock, p->ai_addr, p->ai_addrlen) == 0;
    });
}

int bind(TransportProtocol protocol, const std::string& address, std::uint16_t port, sockaddr_storage* sockaddr,
         socklen_t* addrlen) {
    return open(protocol, address, port, AI_PASSIVE, sockaddr, addrlen, [](int sock, const addrinfo* p) {
        int one = 1;
        if (::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) return false;
        ::setsockopt(sock, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);  // fails on IPv4 sockets: fine
        return ::bind(sock, p->ai_addr, p->ai_addrlen) == 0;
    });
}

long sendAll(int sock, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(sock, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        sent += static_cast<std::size_t>(n);
    }
    return static_cast<long>(sent);
}

void limitProtocols(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

long long replyLimit() {
    return platform::Settings::getInt("maxReplyBytes", static_cast<long>(kDefaultReplyLimit), 1, LONG_MAX);
}

} // namespace networking
