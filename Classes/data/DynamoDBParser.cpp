/*
 * Translates between plain dictionaries and typed attributes, where "N" marks a number and "S" a
 * text. Types with no tag of their own here, namely bools, arrays and dictionaries, travel as "S"
 * text under a key with an added underscore, which decode uses to restore them. encode wraps each
 * attribute in a "Value" layer, while decode expects the type directly beneath the key. The string
 * and number tags on DNMString decide which type a value is sent back as.
 */
#include "data/DynamoDBParser.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMJson.h"
#include "DNMEngine/core/DNMString.h"
#include "platform/Array.h"
#include "platform/Log.h"

#include <algorithm>

namespace ostrelune {

namespace {

using dunmere::DNMString;

// {"Value": {type: text}} under the key.
void put(platform::Dictionary* out, const std::string& key, const char* type, platform::Object* text) {
    platform::Dictionary* attribute = platform::Dictionary::create();
    attribute->setObject(text, type);
    platform::Dictionary* wrapped = platform::Dictionary::create();
    wrapped->setObject(attribute, "Value");
    out->setObject(wrapped, key);
}

// A text-tagged copy, so that it is written as a JSON string.
DNMString* asText(const std::string& text) { return DNMString::createWithString(text); }

// An untagged copy of a number's text: written back under "N" as it came.
DNMString* asNumber(const std::string& text) {
    auto* s = new DNMString(text);
    s->autorelease();
    return s;
}

bool endsWithUnderscore(const std::string& key) { return !key.empty() && key.back() == '_'; }

} // namespace

// The result comes from new without autorelease, so the caller owns it; null input gives an empty
// dictionary, not null.
platform::Dictionary* DynamoDBParser::encode(platform::Dictionary* plain) {
    auto* result = new platform::Dictionary();
    if (!plain) return result;
    for (const auto& [key, value] : *plain) {
        if (!value) continue;
        if (dynamic_cast<platform::Array*>(value) || dynamic_cast<platform::Dictionary*>(value)) {
            // The JSON text itself: the converter escapes it once on the wire.
            std::string json = dunmere::DNMJSONParser::GetJsonString(value);
            if (json.empty()) {
                platform::logTag("DynamoDBParser", "value of \"%s\" cannot be written; skipped", key.c_str());
                continue;
            }
            put(result, key + "_", "S", asText(json));
            continue;
        }
        auto* s = dynamic_cast<DNMString*>(value);
        if (!s) {
            platform::logTag("DynamoDBParser", "value of \"%s\" is not a typed string; skipped", key.c_str());
            continue;
        }
        // An empty string is sent as the word "null", which decode turns back into an empty one. A
        // true under "won" becomes "true" under "won_", and whatever is neither bool nor string
        // goes out as a number.
        if (s->isBool()) put(result, key + "_", "S", asText(s->boolValue() ? "true" : "false"));
        else if (s->isString()) put(result, key, "S", s->getString().empty() ? asText("null") : s);
        else put(result, key, "N", asText(s->getString()));
    }
    return result;
}

// As with encode, the caller owns the result, and null input gives an empty one. Attributes that
// are not dictionaries, values that are not DNMString and types other than "N" and "S" are passed
// over.
platform::Dictionary* DynamoDBParser::decode(platform::Dictionary* typed) {
    auto* result = new platform::Dictionary();
    if (!typed) return result;
    for (const auto& [key, attributeObject] : *typed) {
        auto* attribute = dynamic_cast<platform::Dictionary*>(attributeObject);
        if (!attribute) continue;
        for (const auto& [type, valueObject] : *attribute) {
            auto* value = dynamic_cast<DNMString*>(valueObject);
            if (!value) continue;
            const std::string& text = value->getString();
            if (type == "N") {
                // A number that arrives tagged as text is copied without the tag; otherwise encode
                // would send it back under "S".
                result->setObject(value->isString() ? asNumber(text) : value, key);
            } else if (type == "S") {
                std::string name = key;
                // Untagged text gets a tagged copy, so that encode picks "S" for it again.
                platform::Object* plain = text == "null" ? asText("") : value->isString() ? value : asText(text);
                if (endsWithUnderscore(key)) {
                    name.pop_back();
                    // The first character tells JSON from other text: "[1]" under "list_" is
                    // parsed and stored as "list". Suffixed text that is neither JSON nor a bool
                    // stays a string under the shortened name.
                    if (!text.empty() && (text[0] == '[' || text[0] == '{')) {
                        plain = getObjectOfString(value);
                        if (!plain) {
                            platform::logTag("DynamoDBParser", "\"%s\" holds no JSON; dropped", key.c_str());
                            // Moves on to the attribute's next type, so nothing is stored for this
                            // one.
                            continue;
                        }
                    } else if (text == "true" || text == "false") {
                        plain = DNMString::createWithBool(text == "true");  // sent back under key + "_" as a bool
                    }
                }
                result->setObject(plain, name);
            }
        }
    }
    return result;
}

// Gives the object's JSON escaped for use inside a quoted string: appendQuoted adds the outer
// quotes, and the substr cuts off the first and last character. Empty JSON leaves just the two
// quotes, hence an empty result.
std::string DynamoDBParser::getStringOfObject(platform::Object* object) {
    std::string quoted;
    DNMJson::appendQuoted(quoted, dunmere::DNMJSONParser::GetJsonString(object));
    return quoted.substr(1, quoted.size() - 2);
}

platform::Object* DynamoDBParser::getObjectOfString(platform::String* text) {
    if (!text) return nullptr;
    std::string json = text->getString();
    // The text is tried as it stands first, because removing backslashes would also destroy valid
    // escapes inside its strings.
    if (platform::Object* parsed = dunmere::DNMJSONParser::ParseData(json)) return parsed;
    // Only text that failed to parse gets here, such as {\"a\":\"b\"}, which becomes {"a":"b"}; a
    // second failure returns the parser's null.
    json.erase(std::remove(json.begin(), json.end(), '\\'), json.end());
    return dunmere::DNMJSONParser::ParseData(json);
}

} // namespace ostrelune
