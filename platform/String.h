#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {

// The engine's string object: one standard string and its readings.
class String : public Object {
public:
    String() = default;
    explicit String(std::string text) : text_(std::move(text)) {}

    // Autoreleased factory.
    static String* create(const std::string& text);

    const std::string& getString() const { return text_; }
    void setString(std::string text) { text_ = std::move(text); }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }

    // Readings of the text: integer and unsigned as C atoi reads it, reals as
    // atof, boolean false for "", "0" and "false" and true for anything else.
    int intValue() const;
    unsigned uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

    bool isEqual(const Object* other) const override;
    // A plain engine string with the same text.
    Object* copy() const override;

protected:
    std::string text_;
};

} // namespace platform
