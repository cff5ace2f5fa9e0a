#include "DNMEngine/jsonrpc/Netstring.h"

#include "platform/Settings.h"

#include <climits>
#include <cstdint>
#include <cstdio>

namespace netstring {

namespace {

const char* const kParsingError = "netstring: parsing error";

std::size_t digitCount(std::size_t n) {
    std::size_t count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

} // namespace

std::string encode(const std::string& text) {
    std::string out = std::to_string(text.size());
    out.reserve(out.size() + text.size() + 2);
    out += ':';
    out += text;
    out += ',';
    return out;
}

bool decodeOrReport(std::string& text, std::size_t maxLength) {
    try {
        text = decode(text, maxLength);
        return true;
    } catch (const NetstringException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

std::size_t maxLength() {
    return static_cast<std::size_t>(platform::Settings::getInt("rpcMaxMessageBytes", 1L << 20, 1, LONG_MAX));
}

std::size_t parseLength(const char* begin, const char* end, std::size_t maxLength) {
    if (static_cast<std::size_t>(end - begin) > digitCount(maxLength)) throw NetstringException(kParsingError);
    std::size_t n = 0;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9') throw NetstringException(kParsingError);
        std::size_t digit = static_cast<std::size_t>(*p - '0');
        if (n > (SIZE_MAX - digit) / 10) throw NetstringException(kParsingError);
        n = n * 10 + digit;
    }
    if (n > maxLength) throw NetstringException(kParsingError);
    return n;
}

std::string decode(const std::string& netstring) {
    return decode(netstring, maxLength());
}

std::string decode(const std::string& netstring, std::size_t maxLength) {
    std::size_t colon = netstring.find(':');
    if (colon == std::string::npos) throw NetstringException("netstring: missing ':' character");
    if (netstring.find(',') == std::string::npos) throw NetstringException("netstring: missing ',' character");
    std::size_t n = parseLength(netstring.data(), netstring.data() + colon, maxLength);
    if (netstring.size() - colon != n + 2) throw NetstringException("netstring: size mismatch");
    if (netstring[colon + 1 + n] != ',') throw NetstringException("netstring: missing ',' character");
    return netstring.substr(colon + 1, n);
}

} // namespace netstring
