// Server attributes in, through decode and encode: nothing may crash, and
// what decode makes must encode and decode again to the same tree.
#include "data/DynamoDBParser.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMString.h"

#include "Tree.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Whether every leaf of the typed input is JSON text or a bool: a bare JSON
// number (the wire form writes numbers as text) comes back as text, so it is
// no round trip.
bool textLeaves(platform::Object* value) {
    if (auto* d = dynamic_cast<platform::Dictionary*>(value)) {
        for (const auto& [key, child] : *d)
            if (!textLeaves(child)) return false;
        return true;
    }
    if (auto* a = dynamic_cast<platform::Array*>(value)) {
        for (platform::Object* child : *a)
            if (!textLeaves(child)) return false;
        return true;
    }
    auto* text = dynamic_cast<dunmere::DNMString*>(value);
    return !text || text->isString() || text->isBool();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScopedAutoreleasePool pool;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto* typed = dynamic_cast<platform::Dictionary*>(dunmere::DNMJSONParser::ParseData(text));
    if (!typed) return 0;
    platform::Dictionary* plain = ostrelune::DynamoDBParser::decode(typed);
    platform::Dictionary* encoded = ostrelune::DynamoDBParser::encode(plain);
    // A text under a key ending in "_" comes back without the "_" (the wire
    // form cannot tell it apart), and a tree too deep to write is skipped:
    // those are not round trips.
    bool roundTrip = encoded->count() == plain->count() && textLeaves(typed);
    for (const auto& [key, value] : *plain)
        if (!key.empty() && key.back() == '_') roundTrip = false;
    std::string json = dunmere::DNMJSONParser::GetJsonString(encoded);
    auto* again = dynamic_cast<platform::Dictionary*>(dunmere::DNMJSONParser::ParseData(json));
    if (!again) std::abort();
    if (!roundTrip) {
        encoded->release();
        plain->release();
        return 0;
    }
    // the server's form: each attribute without its "Value" level
    auto* returned = platform::Dictionary::create();
    for (const auto& [key, value] : *again)
        returned->setObject(static_cast<platform::Dictionary*>(value)->objectForKey("Value"), key);
    platform::Dictionary* back = ostrelune::DynamoDBParser::decode(returned);
    if (vqtest::describe(back) != vqtest::describe(plain)) std::abort();
    back->release();
    encoded->release();
    plain->release();
    return 0;
}
