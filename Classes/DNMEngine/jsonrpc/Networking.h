#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>

typedef void CURL;

namespace networking {

// The transport protocols of the socket clients and servers (IP protocol numbers).
enum TransportProtocol { TCP = 6, UDP = 17 };

// The process's network start-up: libcurl's global initialisation, run once
// per process however many threads ask at once (libcurl's own global
// initialisation must not run concurrently with itself). Every user of
// libcurl calls it before making a handle; it is cheap after the first call.
// True when libcurl is ready.
bool init();

// Nothing: libcurl's global state lives as long as the process, because
// transfers on other threads may still be using it.
void cleanup();

// A socket to the address and port (TCP: connected; UDP: only opened), the
// first of the look-up's results that works; its peer address is copied into
// `sockaddr` and `addrlen` when given. -1 when none works, at once (no
// look-up) for port 0 or an empty address.
int connect(TransportProtocol protocol, const std::string& address, std::uint16_t port,
            sockaddr_storage* sockaddr = nullptr, socklen_t* addrlen = nullptr);

// A socket bound to the address and port (SO_REUSEADDR; IPv6 sockets IPv6
// only), the first of the passive look-up's results that binds; the same
// -1 cases as connect.
int bind(TransportProtocol protocol, const std::string& address, std::uint16_t port,
         sockaddr_storage* sockaddr = nullptr, socklen_t* addrlen = nullptr);

// Sends every byte of the data on a connected socket, repeating the send as
// needed; a peer that went away gives -1 (errno set), never a SIGPIPE.
// The bytes sent, or -1.
long sendAll(int sock, const std::string& data);

// Limits a libcurl handle to http and https, redirects included.
void limitProtocols(CURL* curl);

// The most bytes a reply body may have: the "maxReplyBytes" setting, 16 MiB
// by default. A longer reply is cut off and fails.
constexpr long long kDefaultReplyLimit = 16LL << 20;
long long replyLimit();

} // namespace networking
