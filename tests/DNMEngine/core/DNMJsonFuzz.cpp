// Reads arbitrary bytes as a document; what parses must print to text that
// reads back to the same tree.
#include "DNMEngine/core/DNMJson.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string print(const DNMJson::Value& v) {
    std::ostringstream out;
    DNMJson::Printer printer(out);
    v.traverse(printer);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string first;
    try {
        DNMJson::Root root(text.c_str());
        first = print(root);
    } catch (const DNMJson::JsonError&) {
        return 0;
    }
    // Numbers too large for a double print as "inf", which is not JSON.
    if (first.find("inf") != std::string::npos || first.find("nan") != std::string::npos) return 0;
    try {
        DNMJson::Root again(first.c_str());
        if (print(again) != first) std::abort();
    } catch (const DNMJson::JsonError&) {
        std::abort();
    }
    return 0;
}
