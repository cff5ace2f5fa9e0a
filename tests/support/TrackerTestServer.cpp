#include "TrackerTestServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vqtest {

TrackerTestServer::TrackerTestServer()
    : tracker_(std::make_unique<vqhost::TrackerEndpoint>(folder_.file("tracker.sqlite"))),
      server_(std::make_unique<httplib::Server>()) {
    tracker_->mount(*server_);
    tracker_->keepPosts(true);  // tests look at what was sent
    server_->set_tcp_nodelay(true);  // as the game server: no reply waits on a delayed acknowledgement
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        std::fprintf(stderr, "tracker test server: cannot listen on 127.0.0.1\n");
        std::abort();
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // stop() needs it running
}

TrackerTestServer::~TrackerTestServer() {
    tracker_->releaseHeld();
    server_->stop();
    thread_.join();
}

std::string TrackerTestServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + vqhost::TrackerEndpoint::kPath;
}

} // namespace vqtest
