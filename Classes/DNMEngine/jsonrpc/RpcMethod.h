#pragma once

#include "DNMEngine/jsonrpc/CallbackMethod.h"

#include <string>
#include <utility>

namespace Json {
namespace Rpc {

// A method served by a member function of an object the method does not own:
// the object must outlive the method's handler.
template <class T>
class RpcMethod : public CallbackMethod {
public:
    using Method = bool (T::*)(const Json::Value& msg, Json::Value& response);

    RpcMethod(T& obj, Method method, std::string name, Json::Value description = Json::Value::null)
        : obj_(&obj), method_(method), name_(std::move(name)), description_(std::move(description)) {}

    bool Call(const Json::Value& msg, Json::Value& response) override { return (obj_->*method_)(msg, response); }
    std::string GetName() const override { return name_; }
    Json::Value GetDescription() const override { return description_; }

private:
    T* obj_;
    Method method_;
    std::string name_;
    Json::Value description_;
};

} // namespace Rpc
} // namespace Json
