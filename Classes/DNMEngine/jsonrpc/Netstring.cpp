#include "DNMEngine/jsonrpc/Netstring.h"

namespace netstring {

std::string encode(const std::string& text) {
    std::string out = std::to_string(text.size());
    out.reserve(out.size() + text.size() + 2);
    out += ':';
    out += text;
    out += ',';
    return out;
}

} // namespace netstring
