#pragma once

#include "DNMEngine/core/DNMString.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"

#include <json/value.h>

#include <string>

namespace dunmere {

// Converts between JSON text and trees of engine objects: dictionaries for
// objects, arrays for arrays and typed strings for scalars (strings hold their
// real text). Reading goes through JsonCpp; writing is our own compact form, in
// which every key and string is escaped and each scalar is written by its tag;
// a number only bare when it reads back finite, so every text written reads back.
class DNMJSONParser {
public:
    // The autoreleased top of the tree, or null when the text is not JSON.
    static platform::Object* ParseData(const std::string& text);
    static platform::Object* CheckAndCreateJSON(const Json::Value& value);
    static platform::Dictionary* CreateDictionary(const Json::Value& value);
    static platform::Array* CreateArray(const Json::Value& value);
    static DNMString* CreateObject(const Json::Value& value);

    // Compact JSON text of the tree; the empty text when it holds anything but
    // dictionaries, arrays and typed strings (logged).
    static std::string GetJsonString(platform::Object* object);
    // Whether GetJsonString gives the tree a text (logged as it would be when
    // not), found without making the text.
    static bool IsWritable(platform::Object* object);
    // Each returns the text so far followed by the object's text, or the empty
    // text when the object cannot be written.
    static std::string CheckAndCreateJsonText(platform::Object* object, std::string text);
    static std::string CreateJsonTextFromDictionary(platform::Dictionary* dictionary, std::string text);
    static std::string CreateJsonTextFromArray(platform::Array* array, std::string text);
    static std::string CreateJsonTextFromDNMString(DNMString* value, std::string text);

    // Most containers nested in one another that a written text may hold; a
    // deeper tree, or a cycle, cannot be written. Well below the nesting that
    // JsonCpp's reader takes (999 objects), so that every text written reads back.
    static constexpr int kMaxWriteDepth = 512;
};

} // namespace dunmere
