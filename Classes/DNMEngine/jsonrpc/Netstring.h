#pragma once

#include <string>

namespace netstring {

// The netstring form of a text: its byte count in decimal, ":", the bytes, ",".
std::string encode(const std::string& text);

} // namespace netstring
