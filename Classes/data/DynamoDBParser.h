#pragma once

#include "platform/Dictionary.h"
#include "platform/String.h"

#include <string>

namespace ostrelune {

// Converts the user blob between its plain form (a dictionary of typed
// strings, dictionaries and arrays) and the server's typed attributes: each
// value wrapped as {"S": text} or {"N": text}, with arrays, dictionaries and
// bools under the key followed by "_". What the server returns as written
// comes back equal, texts byte for byte and each value under its own key and
// type. Stateless; GL thread (it makes engine objects).
class DynamoDBParser {
public:
    // A new dictionary of {"Value": {"S" or "N": text}} entries; the caller
    // owns it (one reference). Null values are skipped.
    static platform::Dictionary* encode(platform::Dictionary* plain);
    // A new plain dictionary from attributes without the "Value" level; the
    // caller owns it (one reference). Attributes that are not dictionaries and
    // type keys other than "N" and "S" are skipped.
    static platform::Dictionary* decode(platform::Dictionary* typed);
    // The object's JSON text escaped as the content of a JSON string.
    static std::string getStringOfObject(platform::Object* object);
    // The object the text describes as JSON, parsed as it stands, else with
    // every backslash removed (the escaped form); null when neither parses.
    static platform::Object* getObjectOfString(platform::String* text);
};

} // namespace ostrelune
