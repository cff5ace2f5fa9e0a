/*
 * Reads members out of a server reply without trusting their kind: a missing key or a nested
 * container gives an empty reading. The text, integer and real readings hide that case behind a
 * default, while exactInt and wholeSeconds report it and leave the output untouched.
 */
#include "data/ReplyFields.h"

#include "DNMEngine/core/DNMString.h"
#include "platform/Settings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ostrelune {

namespace {
const platform::String* scalar(const platform::Dictionary* d, const std::string& key) {
    return d ? dynamic_cast<const platform::String*>(d->objectForKey(key)) : nullptr;
}
} // namespace

platform::Dictionary* ReplyFields::dictionary(platform::Object* object, const std::string& key) {
    auto* d = dynamic_cast<platform::Dictionary*>(object);
    return d ? dynamic_cast<platform::Dictionary*>(d->objectForKey(key)) : nullptr;
}

std::string ReplyFields::text(const platform::Dictionary* d, const std::string& key) {
    const platform::String* s = scalar(d, key);
    return s ? s->getString() : std::string();
}

int ReplyFields::integer(const platform::Dictionary* d, const std::string& key) {
    const platform::String* s = scalar(d, key);
    return s ? s->intValue() : 0;
}

float ReplyFields::real(const platform::Dictionary* d, const std::string& key) {
    const platform::String* s = scalar(d, key);
    return s ? s->floatValue() : 0.0f;
}

bool ReplyFields::exactInt(const platform::Dictionary* d, const std::string& key, int& out) {
    auto* s = dynamic_cast<const dunmere::DNMString*>(scalar(d, key));
    if (!s || !s->isInt()) return false;
    out = s->intValue();
    return true;
}

bool ReplyFields::wholeSeconds(const platform::Dictionary* d, const std::string& key, long long& out) {
    auto* s = dynamic_cast<const dunmere::DNMString*>(scalar(d, key));
    if (!s) return false;
    const std::string& t = s->getString();
    // A successful strtoll does not clear errno, so a stale error would refuse a valid number.
    errno = 0;
    if (s->isInt() || s->isUInt()) {
        char* end = nullptr;
        long long v = std::strtoll(t.c_str(), &end, 10);
        if (errno != 0 || end == t.c_str() || *end != '\0' || v < 0) return false;
        out = v;
        return true;
    }
    if (s->isDouble()) {
        double v = std::strtod(t.c_str(), nullptr);
        // The bound lies just under 2^53, up to which a double holds whole numbers exactly. 3600.0
        // passes; 3600.5, -1.0 and NaN do not.
        if (!std::isfinite(v) || v < 0 || v != std::floor(v) || v > 9.0e15) return false;
        out = static_cast<long long>(v);
        return true;
    }
    return false;
}

// "abcdefgh" is shown as "...efgh"; an id of four characters or fewer has nothing to cut and is
// shown whole.
std::string ReplyFields::traceId(const std::string& id) {
    if (id.size() <= 4 || platform::Settings::getBool("logBodies")) return id;
    return "..." + id.substr(id.size() - 4);
}

} // namespace ostrelune
