#pragma once

#include "TempDir.h"
#include "TrackerEndpoint.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace vqtest {

// The in-house analytics tracker served as the local game server serves it:
// cpp-httplib on 127.0.0.1, on a port the system picks, with its SQLite
// database in a temporary folder. Held requests are let go when it stops.
class TrackerTestServer {
public:
    TrackerTestServer();
    ~TrackerTestServer();
    TrackerTestServer(const TrackerTestServer&) = delete;
    TrackerTestServer& operator=(const TrackerTestServer&) = delete;

    vqhost::TrackerEndpoint& tracker() { return *tracker_; }
    // "http://127.0.0.1:<port>/tracker".
    std::string url() const;
    int port() const { return port_; }

private:
    TempDir folder_;
    std::unique_ptr<vqhost::TrackerEndpoint> tracker_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace vqtest
