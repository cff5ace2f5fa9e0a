#pragma once

#include "DNMEngine/jsonrpc/CallbackMethod.h"

#include <json/json.h>

#include <list>
#include <string>

namespace Json {
namespace Rpc {

// Processes JSON-RPC 2.0 messages: checks each request, calls the registered
// method of its name and answers with its response or one of three errors
// (-32700 "Parse error.", -32600 "Invalid JSON-RPC request.", -32601 "Method
// not found."). Batches are answered in request order. Any transport can feed
// it texts or parsed values; it never throws on what it is fed.
//
// It owns its methods (deleted with it) and always holds "system.describe".
// No authentication and no locks: one thread at a time uses a handler
// (its reader and writer keep state), and methods run on that thread.
class Handler {
public:
    Handler();
    virtual ~Handler();
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    // Appends the method and takes it over; a name already present is not checked.
    void AddMethod(CallbackMethod* method);
    // Deletes the first method of that name; "system.describe" stays.
    void DeleteMethod(const std::string& name);
    // The first method of that name, or null.
    CallbackMethod* Lookup(const std::string& name) const;

    // Parses and processes one message or a batch. A null response means
    // nothing to send back (an empty batch, notifications only). False on a
    // parse error or a single request that failed.
    bool Process(const std::string& msg, Json::Value& response);
    bool Process(const char* msg, Json::Value& response);
    // Checks and dispatches one request.
    bool Process(const Json::Value& root, Json::Value& response);
    // True when the request is well formed; otherwise the response is the -32600 error.
    bool Check(const Json::Value& root, Json::Value& error);

    // "system.describe": every method's description by name.
    bool SystemDescribe(const Json::Value& msg, Json::Value& response);

    // The value in compact form, ended by a newline.
    std::string GetString(const Json::Value& value);

private:
    bool parse(const char* begin, const char* end, Json::Value& root);

    Json::Reader reader_;
    Json::FastWriter writer_;
    std::list<CallbackMethod*> methods_;
};

} // namespace Rpc
} // namespace Json
