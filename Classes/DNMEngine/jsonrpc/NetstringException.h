#pragma once

#include <exception>
#include <string>

namespace netstring {

// A malformed netstring; what() names the fault ("netstring: ...").
class NetstringException : public std::exception {
public:
    explicit NetstringException(std::string msg) : msg_(std::move(msg)) {}
    const char* what() const noexcept override { return msg_.c_str(); }

private:
    std::string msg_;
};

} // namespace netstring
