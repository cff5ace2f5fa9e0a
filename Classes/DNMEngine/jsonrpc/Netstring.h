#pragma once

#include "DNMEngine/jsonrpc/NetstringException.h"

#include <cstddef>
#include <string>

namespace netstring {

// The netstring form of a text: its byte count in decimal, ":", the bytes, ",".
std::string encode(const std::string& text);

// The text of a netstring. Throws NetstringException: "netstring: missing
// ':' character", "netstring: missing ',' character", "netstring: parsing
// error" (a length that is not decimal digits, has more digits than the
// largest length, or is longer than maxLength) and "netstring: size mismatch".
std::string decode(const std::string& netstring);
std::string decode(const std::string& netstring, std::size_t maxLength);

// Decodes the text in place; a malformed one is left as it is, its fault
// written to standard error, and gives false.
bool decodeOrReport(std::string& text, std::size_t maxLength);

// The largest message the transports accept: the setting "rpcMaxMessageBytes",
// 1 MiB by default.
std::size_t maxLength();

// Reads the length in front of a netstring's ':' (the digits in [begin, end)).
// Throws "netstring: parsing error" as decode does.
std::size_t parseLength(const char* begin, const char* end, std::size_t maxLength);

} // namespace netstring
