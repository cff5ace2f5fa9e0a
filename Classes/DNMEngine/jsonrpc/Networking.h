#pragma once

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

// Limits a libcurl handle to http and https, redirects included.
void limitProtocols(CURL* curl);

// The most bytes a reply body may have: the "maxReplyBytes" setting, 16 MiB
// by default. A longer reply is cut off and fails.
constexpr long long kDefaultReplyLimit = 16LL << 20;
long long replyLimit();

} // namespace networking
