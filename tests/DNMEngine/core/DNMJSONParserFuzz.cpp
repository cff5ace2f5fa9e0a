// Converts arbitrary text to a tree and back: what is written must read back
// and write again to the very same text.
#include "DNMEngine/core/DNMJSONParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScopedAutoreleasePool pool;
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::Object* tree = dunmere::DNMJSONParser::ParseData(text);
    if (!tree) return 0;
    std::string written = dunmere::DNMJSONParser::GetJsonString(tree);
    if (written.empty()) std::abort();
    platform::Object* again = dunmere::DNMJSONParser::ParseData(written);
    if (!again || dunmere::DNMJSONParser::GetJsonString(again) != written) std::abort();
    return 0;
}
