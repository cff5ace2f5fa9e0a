#pragma once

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

} // namespace networking
