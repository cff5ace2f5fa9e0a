// Arbitrary "/rpc/" bodies: no crash, and every reply is one JSON-RPC answer
// or a batch of them.
#include "GameServer.h"

#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Feeds arbitrary bytes to the server's RPC processing and aborts unless a non-empty reply parses
// as one well-formed answer or an array of them. The server is built on first use and kept for the
// whole run, so state left by one input can affect the next.
vqserver::GameServer& server() {
    static vqserver::GameServer* s = [] {
        vqserver::GameServerOptions o;  // players in memory, built-in configuration
        auto* made = new vqserver::GameServer(o);
        std::string error;
        if (!made->openPlayers(error)) std::abort();
        return made;
    }();
    return *s;
}

bool isAnswer(const Json::Value& v) {
    // The inequality demands exactly one of result and error; both or neither fails.
    return v.isObject() && v["jsonrpc"] == "2.0" && v.isMember("id") && (v.isMember("result") != v.isMember("error"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string reply = server().processRpc(std::string(reinterpret_cast<const char*>(data), size));
    // An empty reply is accepted: JSON-RPC notifications get no answer.
    if (reply.empty()) return 0;
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(reply.data(), reply.data() + reply.size(), &v, &errors)) std::abort();
    if (v.isArray()) {
        for (const Json::Value& one : v)
            if (!isAnswer(one)) std::abort();
    } else if (!isAnswer(v)) {
        std::abort();
    }
    return 0;
}
