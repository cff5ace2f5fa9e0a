// Feeds arbitrary texts to a handler with a few methods: it must never throw
// or crash, and whatever it answers must be a JSON-RPC 2.0 response (or a
// batch of them) that reads back as JSON.
#include "DNMEngine/jsonrpc/Handler.h"
#include "DNMEngine/jsonrpc/RpcMethod.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Service {
    bool Echo(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = msg["params"];
        return true;
    }
    bool Notify(const Json::Value&, Json::Value&) { return true; }
};

void checkOne(const Json::Value& r) {
    if (!r.isObject() || r["jsonrpc"] != "2.0" || !r.isMember("id")) __builtin_trap();
    if (r.isMember("result") == r.isMember("error")) __builtin_trap();
    if (r.isMember("error")) {
        const Json::Value& e = r["error"];
        int code = e["code"].asInt();
        if (code != -32700 && code != -32600 && code != -32601) __builtin_trap();
        if (!e["message"].isString()) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Service service;
    static Json::Rpc::Handler* handler = [] {
        auto* h = new Json::Rpc::Handler();
        h->AddMethod(new Json::Rpc::RpcMethod<Service>(service, &Service::Echo, "echo"));
        h->AddMethod(new Json::Rpc::RpcMethod<Service>(service, &Service::Notify, "notify"));
        return h;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value response;
    handler->Process(text, response);
    if (response.isNull()) return 0;
    Json::Value back;
    Json::Reader reader;
    if (!reader.parse(handler->GetString(response), back)) __builtin_trap();
    if (back.isArray()) {
        if (back.empty()) __builtin_trap();  // an empty answer is no answer
        for (const Json::Value& one : back) checkOne(one);
    } else {
        checkOne(back);
    }
    return 0;
}
