#pragma once

#include "DNMEngine/core/DNMString.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"

#include <map>
#include <string>

namespace vqtest {

// A tree of engine values written with each scalar's tag, so that two trees
// compare equal only when their kinds, tags and texts all agree:
// b"1" bool, i"5" int, f, d, u, s"text" string, ?"7" untagged. Dictionary
// keys are sorted: their order carries no meaning.
inline std::string describe(platform::Object* o) {
    if (!o) return "null";
    if (auto* s = dynamic_cast<dunmere::DNMString*>(o)) {
        char tag = s->isBool() ? 'b' : s->isInt() ? 'i' : s->isFloat() ? 'f' : s->isDouble() ? 'd' : s->isUInt() ? 'u'
                 : s->isString() ? 's' : '?';
        return std::string(1, tag) + "\"" + s->getString() + "\"";
    }
    if (auto* d = dynamic_cast<platform::Dictionary*>(o)) {
        std::map<std::string, std::string> sorted;
        for (const auto& [k, v] : *d) sorted[k] = describe(v);
        std::string out = "{";
        for (const auto& [k, v] : sorted) out += k + ":" + v + ",";
        return out + "}";
    }
    if (auto* a = dynamic_cast<platform::Array*>(o)) {
        std::string out = "[";
        for (platform::Object* v : *a) out += describe(v) + ",";
        return out + "]";
    }
    return "<other>";
}

} // namespace vqtest
