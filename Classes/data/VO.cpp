/*
 * Fills a parameter dictionary from an engine dictionary or JSON text, then has the typed getters
 * look values up by key through one shared cast, so a missing or non-scalar entry reads as 0 or
 * empty text.
 */
#include "data/VO.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "platform/Log.h"
#include "platform/String.h"

namespace ostrelune {

namespace {

const platform::String* scalar(const platform::Dictionary* params, const std::string& key) {
    return dynamic_cast<const platform::String*>(params->objectForKey(key));
}

} // namespace

VO::VO() : params(new platform::Dictionary()) {
    autorelease();
}

VO::~VO() {
    params->removeAllObjects();
    params->release();
}

void VO::fromObj(platform::Object* source) {
    // Text is parsed first and then takes the dictionary path; a null source fails both casts and
    // is logged.
    if (auto* text = dynamic_cast<platform::String*>(source))
        source = dunmere::DNMJSONParser::ParseData(text->getString());
    auto* dictionary = dynamic_cast<platform::Dictionary*>(source);
    if (!dictionary) {
        platform::logTag("VO", "fromObj: neither a dictionary nor the JSON text of an object; nothing read");
        return;
    }
    // Storing the object's own entries back would modify the dictionary while the loop walks it.
    if (dictionary == params) return;
    for (const auto& [key, value] : *dictionary) params->setObject(value, key);
}

void VO::parseJSON(const std::string&) {}

int VO::intForKey(const std::string& key) const {
    const platform::String* s = scalar(params, key);
    return s ? s->intValue() : 0;
}

float VO::floatForKey(const std::string& key) const {
    const platform::String* s = scalar(params, key);
    return s ? s->floatValue() : 0.0f;
}

std::string VO::textForKey(const std::string& key) const {
    const platform::String* s = scalar(params, key);
    return s ? s->getString() : std::string();
}

} // namespace ostrelune
