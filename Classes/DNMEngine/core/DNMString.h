#pragma once

#include "platform/Array.h"
#include "platform/String.h"

#include <cstdarg>
#include <string>

namespace dunmere {

// The system's scalar value: an engine string that remembers which kind of
// value its text was made from. The tag decides how the JSON converter writes
// the value back; readers use the engine string's readings of the text.
// Also the home of the static string and path helpers.
class DNMString : public platform::String {
public:
    explicit DNMString(std::string text = std::string());
    ~DNMString() override;

    // A new untagged, autoreleased string of the formatted text (whole, however long).
    static DNMString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Formats into this object's text; false only when the format itself fails.
    bool initWithFormatAndValist(const char* format, va_list args);
    std::string stringValue() const { return text_; }

    // Typed factories: autoreleased, exactly one tag set.
    static DNMString* createWithBool(bool value);        // "1" / "0"
    static DNMString* createWithInt(int value);          // "%d"
    static DNMString* createWithUInt(unsigned value);    // "%u"
    static DNMString* createWithFloat(float value);      // "%f", six decimals
    static DNMString* createWithDouble(double value);    // "%lf", six decimals
    static DNMString* createWithString(const std::string& value);  // the text as it is

    void setAsBool() { isBool_ = true; }
    void setAsInt() { isInt_ = true; }
    void setAsFloat() { isFloat_ = true; }
    void setAsDouble() { isDouble_ = true; }
    void setAsUInt() { isUInt_ = true; }
    void setAsString() { isString_ = true; }

    bool isBool() const { return isBool_; }
    bool isInt() const { return isInt_; }
    bool isFloat() const { return isFloat_; }
    bool isDouble() const { return isDouble_; }
    bool isUInt() const { return isUInt_; }
    bool isString() const { return isString_; }

    // String helpers (byte strings).
    static std::string stringByAppendingString(std::string a, std::string b);
    static std::string stringByRemovingLastIndex(std::string text);   // "" stays ""
    static std::string stringByRemovingFirstIndex(std::string text);  // "" stays ""
    static bool isEqualToString(std::string a, std::string b);
    static bool caseInsensitiveCompare(std::string a, std::string b);  // an equality test
    static std::string toUpper(std::string text);
    static std::string toLower(std::string text);
    static bool hasPrefix(std::string text, std::string prefix);
    static bool hasSuffix(std::string text, std::string suffix);

    // Path helpers: "/" and "\" both separate. Each returns a new autoreleased engine string.
    static platform::String* GetLastPathComponent(platform::String* path);
    static platform::String* GetStringByRemovingLastPathComponent(platform::String* path);
    static platform::String* GetStringByDeletingPathExtension(platform::String* path);
    static platform::String* GetFileExtensionFromPath(platform::String* path);
    // Replaces every occurrence, searching again from the start after each
    // replacement (so replacements cascade). An empty searched text changes
    // nothing; a replacement that contains the searched text is applied in one
    // left-to-right pass instead, which would otherwise never end.
    static platform::String* GetStringByReplacingOccuranceOfString(platform::String* text, platform::String* search,
                                                                   platform::String* replacement);
    // An autoreleased array of engine strings; an empty separator gives the whole text.
    static platform::Array* componentsSeparatedByString(platform::String* text, platform::String* separator);

private:
    bool isBool_ = false;
    bool isInt_ = false;
    bool isFloat_ = false;
    bool isDouble_ = false;
    bool isUInt_ = false;
    bool isString_ = false;
};

} // namespace dunmere
