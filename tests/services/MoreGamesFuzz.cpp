// Any text as the packaged game list: reading it must not crash, and it
// yields at most one game per element of its "Android" list.
#include "services/MoreGamePopup.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScopedAutoreleasePool pool;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const dunmere::MoreGamePopup::Contents contents = dunmere::MoreGamePopup::ReadContents(text);
    std::size_t elements = 0;
    if (auto* root = dynamic_cast<platform::Dictionary*>(dunmere::DNMJSONParser::ParseData(text)))
        if (auto* games = dynamic_cast<platform::Array*>(root->objectForKey("Android"))) elements = games->count();
    if (contents.games.size() > elements) std::abort();
    return 0;
}
