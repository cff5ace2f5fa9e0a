#pragma once

#include <json/json.h>

#include <string>

namespace Json {
namespace Rpc {

// A method a handler can call by name. Called on the thread that feeds the
// handler; a method may leave the response null (no answer, a notification).
class CallbackMethod {
public:
    virtual ~CallbackMethod() = default;

    // Serves one request: fills the response; true when it succeeded.
    virtual bool Call(const Json::Value& msg, Json::Value& response) = 0;
    // The name requests call it by.
    virtual std::string GetName() const = 0;
    // What "system.describe" lists for it.
    virtual Json::Value GetDescription() const = 0;
};

} // namespace Rpc
} // namespace Json
