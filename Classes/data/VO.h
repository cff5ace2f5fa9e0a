#pragma once

#include "platform/Dictionary.h"

#include <string>

namespace ostrelune {

// A value object: one row of game data, its key/value pairs kept as they
// came in a parameter dictionary, read through typed getters. A new value
// object is autoreleased; whoever keeps one retains it.
class VO : public platform::Object {
public:
    VO();
    ~VO() override;

    // The parameters themselves, not a copy.
    platform::Dictionary* getParams() const { return params; }
    // Stores every entry of the source under its key, replacing what is
    // there and keeping the other keys. The source is an engine dictionary,
    // or an engine string holding the JSON text of an object.
    void fromObj(platform::Object* source);
    // Has no effect.
    void parseJSON(const std::string& text);

protected:
    // The value's text read as an integer (its leading digits), a float, or
    // as it is; 0 or "" when the key is absent or holds no scalar.
    int intForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    std::string textForKey(const std::string& key) const;

private:
    platform::Dictionary* params;
};

} // namespace ostrelune
