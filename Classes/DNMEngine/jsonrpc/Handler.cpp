/*
 * Turns a JSON-RPC text into a response value by parsing it, checking each request and calling the
 * registered method. The text overload of Process parses and splits batches, then hands each
 * request to the value overload, which relies on Check before it looks anything up. The methods
 * sit in one list of raw pointers that the handler owns, searched from the front, so the earliest
 * of two equal names is the one called.
 */
#include "DNMEngine/jsonrpc/Handler.h"

#include "DNMEngine/jsonrpc/RpcMethod.h"

#include <cstring>
#include <exception>

namespace Json {
namespace Rpc {

namespace {

const char* const kDescribe = "system.describe";

void setError(Json::Value& response, const Json::Value& id, int code, const char* message) {
    response = Json::Value(Json::objectValue);
    response["id"] = id;
    response["jsonrpc"] = "2.0";
    Json::Value& error = response["error"];
    error["code"] = code;
    error["message"] = message;
}

// The member of that name, or null; one look-up, no copy.
const Json::Value* member(const Json::Value& object, const char* name) {
    return object.find(name, name + std::strlen(name));
}

} // namespace

Handler::Handler() {
    Json::Value description(Json::objectValue);
    description["description"] = "List the RPC methods available";
    description["parameters"] = Json::Value::null;
    description["returns"] = "Object that contains description of all methods registered";
    // Added before any caller can add a method, so Lookup finds this one first even if the name is
    // registered again.
    AddMethod(new RpcMethod<Handler>(*this, &Handler::SystemDescribe, kDescribe, description));
}

Handler::~Handler() {
    for (CallbackMethod* method : methods_) delete method;
}

// The pointer must come from new and be added only once, since the destructor deletes every entry.
void Handler::AddMethod(CallbackMethod* method) {
    methods_.push_back(method);
}

void Handler::DeleteMethod(const std::string& name) {
    if (name == kDescribe) return;
    for (auto it = methods_.begin(); it != methods_.end(); ++it) {
        if ((*it)->GetName() == name) {
            delete *it;
            methods_.erase(it);
            return;
        }
    }
}

CallbackMethod* Handler::Lookup(const std::string& name) const {
    for (CallbackMethod* method : methods_) {
        if (method->GetName() == name) return method;
    }
    return nullptr;
}

bool Handler::parse(const char* begin, const char* end, Json::Value& root) {
    // The reader throws on nesting past its depth limit: that text is not
    // taken as JSON either.
    try {
        return reader_.parse(begin, end, root, false);
    } catch (const std::exception&) {
        // Drops whatever the reader had stored before it threw.
        root = Json::Value::null;
        return false;
    }
}

bool Handler::Process(const std::string& msg, Json::Value& response) {
    Json::Value root;
    response = Json::Value::null;
    if (!parse(msg.data(), msg.data() + msg.size(), root)) {
        setError(response, Json::Value::null, -32700, "Parse error.");
        return false;
    }
    // Failures inside a batch show only in the response: a batch of one good request and the
    // number 7 returns true, with a -32600 entry for the 7.
    if (!root.isArray()) return Process(root, response);
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        Json::Value one;
        Process(root[i], one);
        if (!one.isNull()) response.append(one);
    }
    return true;
}

bool Handler::Process(const char* msg, Json::Value& response) {
    // Constructing a std::string from a null pointer is undefined, so null is handled as an empty
    // text.
    return Process(std::string(msg ? msg : ""), response);
}

bool Handler::Process(const Json::Value& root, Json::Value& response) {
    if (!Check(root, response)) return false;
    // Check has established that "method" exists and is a string, so member cannot return null
    // here.
    const std::string method = member(root, "method")->asString();
    if (!method.empty()) {
        if (CallbackMethod* callback = Lookup(method)) return callback->Call(root, response);
    }
    const Json::Value* id = member(root, "id");
    setError(response, id ? *id : Json::Value::null, -32601, "Method not found.");
    return false;
}

bool Handler::Check(const Json::Value& root, Json::Value& error) {
    bool valid = false;
    if (root.isObject()) {
        const Json::Value* version = member(root, "jsonrpc");
        const Json::Value* id = member(root, "id");
        const Json::Value* method = member(root, "method");
        const char* begin = nullptr;
        const char* end = nullptr;
        // The length is compared first so that memcmp reads exactly three bytes; "2.00" and the
        // number 2.0 both fail. An absent id passes, an array or object as id does not.
        valid = version && version->isString() && version->getString(&begin, &end) && end - begin == 3 &&
                std::memcmp(begin, "2.0", 3) == 0 && (!id || (!id->isArray() && !id->isObject())) && method &&
                method->isString();
    }
    if (!valid) setError(error, Json::Value::null, -32600, "Invalid JSON-RPC request.");
    return valid;
}

bool Handler::SystemDescribe(const Json::Value& msg, Json::Value& response) {
    Json::Value methods(Json::objectValue);
    for (CallbackMethod* method : methods_) methods[method->GetName()] = method->GetDescription();
    response = Json::Value(Json::objectValue);
    response["jsonrpc"] = "2.0";
    // The type test comes first because isMember accepts only objects and null, and this public
    // method can be called without Check.
    response["id"] = msg.isObject() && msg.isMember("id") ? msg["id"] : Json::Value::null;
    response["result"] = methods;
    return true;
}

std::string Handler::GetString(const Json::Value& value) {
    return writer_.write(value);
}

} // namespace Rpc
} // namespace Json
