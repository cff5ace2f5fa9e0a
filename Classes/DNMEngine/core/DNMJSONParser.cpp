#include "DNMEngine/core/DNMJSONParser.h"

#include "DNMEngine/core/DNMJson.h"
#include "platform/Log.h"

#include <json/reader.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <typeinfo>

namespace dunmere {

namespace {

// Whether the text can stand in JSON as a bare number that reads back as a
// finite value (JsonCpp refuses a number beyond the range of a double, so
// 1.8e+308 written bare would make the whole text unreadable).
bool isBareNumber(const std::string& t) {
    std::size_t i = 0, n = t.size();
    auto digits = [&] {
        std::size_t start = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        return i - start;
    };
    if (i < n && t[i] == '-') ++i;
    std::size_t integerDigits = 0;
    if (i < n && t[i] == '0') ++i;
    else if (!(integerDigits = digits())) return false;
    if (i < n && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    long exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = i < n && t[i] == '-';
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t start = i;
        if (!digits()) return false;
        for (std::size_t k = start; k < i && exponent < 100000; ++k) exponent = exponent * 10 + (t[k] - '0');
        if (negative) exponent = -exponent;
    }
    if (i != n) return false;
    // Below 10^308 it is finite for certain; above, ask the C library.
    if (static_cast<long>(integerDigits) + exponent <= 308) return true;
    return std::isfinite(std::strtod(t.c_str(), nullptr));
}

// The typed factories' texts and tags, made without a format pass per value
// (this is the hot path of every parse).
enum class Tag { Bool, Int, UInt, Double, String };

// Owned by the caller (not autoreleased): a parse hands each value straight to
// its container, so the autorelease pool holds only the tree's top.
DNMString* tagged(std::string text, Tag tag) {
    auto* s = new DNMString(std::move(text));
    switch (tag) {
    case Tag::Bool: s->setAsBool(); break;
    case Tag::Int: s->setAsInt(); break;
    case Tag::UInt: s->setAsUInt(); break;
    case Tag::Double: s->setAsDouble(); break;
    case Tag::String: s->setAsString(); break;
    }
    return s;
}

template <class T>
DNMString* taggedNumber(T value, Tag tag) {
    char buf[512];  // "%lf" of the largest double takes 316 bytes
    int n = tag == Tag::Double ? std::snprintf(buf, sizeof buf, "%lf", static_cast<double>(value))
                               : static_cast<int>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
    return tagged(std::string(buf, static_cast<std::size_t>(n)), tag);
}

void logCannotConvert() {
    platform::log("Can't Convert to srting......");
}

// Appends to a text through a buffer of its own: a large tree is thousands of
// short pieces, each now a copy into the buffer rather than a string append.
class TextSink {
public:
    explicit TextSink(std::string& out) : out_(out) {}
    ~TextSink() { flush(); }
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    void put(char c) {
        if (used_ == kSize) flush();
        buffer_[used_++] = c;
    }
    void put(const char* text, std::size_t n) {
        if (n > kSize - used_) {
            flush();
            if (n > kSize) {
                out_.append(text, n);
                return;
            }
        }
        std::memcpy(buffer_ + used_, text, n);
        used_ += n;
    }
    void put(const std::string& text) { put(text.data(), text.size()); }
    // The text quoted as DNMJson::appendQuoted quotes it.
    void putQuoted(const std::string& text) {
        for (unsigned char c : text) {
            if (c < 0x20 || c == '"' || c == '\\') {
                escaped_.clear();
                DNMJson::appendQuoted(escaped_, text);
                put(escaped_);
                return;
            }
        }
        put('"');
        put(text);
        put('"');
    }

private:
    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

    static constexpr std::size_t kSize = 16 * 1024;
    std::string& out_;
    std::string escaped_;
    std::size_t used_ = 0;
    char buffer_[kSize];
};

bool writeValue(platform::Object* object, TextSink& out, int depth);

// Whether a container at this depth (the top one at 0) may be written.
bool withinDepth(int depth) {
    if (depth < DNMJSONParser::kMaxWriteDepth) return true;
    platform::log("[DNMJSONParser] tree too deep to write");
    return false;
}

enum class Kind { Scalar, Dictionary, Array, Other };

// The three kinds are disjoint; their exact types, the common case, are told
// apart without a cast search, scalars first, and by the type's address
// before its name.
Kind kindOf(platform::Object* object) {
    if (!object) return Kind::Other;
    const std::type_info& type = typeid(*object);
    if (&type == &typeid(DNMString)) return Kind::Scalar;
    if (&type == &typeid(platform::Dictionary)) return Kind::Dictionary;
    if (&type == &typeid(platform::Array)) return Kind::Array;
    if (type == typeid(DNMString)) return Kind::Scalar;
    if (type == typeid(platform::Dictionary)) return Kind::Dictionary;
    if (type == typeid(platform::Array)) return Kind::Array;
    if (dynamic_cast<DNMString*>(object)) return Kind::Scalar;
    if (dynamic_cast<platform::Dictionary*>(object)) return Kind::Dictionary;
    if (dynamic_cast<platform::Array*>(object)) return Kind::Array;
    return Kind::Other;
}

bool writeDictionary(platform::Dictionary* dictionary, TextSink& out, int depth) {
    if (!withinDepth(depth)) return false;
    out.put('{');
    bool first = true;
    for (const auto& entry : *dictionary) {
        if (!first) out.put(',');
        first = false;
        out.putQuoted(entry.first);
        out.put(':');
        if (!writeValue(entry.second, out, depth + 1)) return false;
    }
    out.put('}');
    return true;
}

bool writeArray(platform::Array* array, TextSink& out, int depth) {
    if (!withinDepth(depth)) return false;
    out.put('[');
    bool first = true;
    for (platform::Object* element : *array) {
        if (!first) out.put(',');
        first = false;
        if (!writeValue(element, out, depth + 1)) return false;
    }
    out.put(']');
    return true;
}

void writeScalar(DNMString* value, TextSink& out) {
    const std::string& text = value->getString();
    if (value->isBool()) out.put(value->boolValue() ? "true" : "false", value->boolValue() ? 4 : 5);
    else if (value->isString() || !isBareNumber(text)) out.putQuoted(text);  // "nan", "1e999", free text
    else out.put(text);
}

bool writeValue(platform::Object* object, TextSink& out, int depth) {
    switch (kindOf(object)) {
    case Kind::Scalar: writeScalar(static_cast<DNMString*>(object), out); return true;
    case Kind::Dictionary: return writeDictionary(static_cast<platform::Dictionary*>(object), out, depth);
    case Kind::Array: return writeArray(static_cast<platform::Array*>(object), out, depth);
    case Kind::Other: break;
    }
    logCannotConvert();
    return false;
}

// The text followed by what `write` puts, or the empty text when it fails.
template <class Write>
std::string appended(std::string text, Write write) {
    bool written;
    {
        TextSink out(text);
        written = write(out);
    }
    if (!written) return std::string();
    return text;
}

// What writeValue would return, with its log lines, without the text.
bool writable(platform::Object* object, int depth) {
    switch (kindOf(object)) {
    case Kind::Scalar: return true;
    case Kind::Dictionary:
        if (!withinDepth(depth)) return false;
        for (const auto& entry : *static_cast<platform::Dictionary*>(object))
            if (!writable(entry.second, depth + 1)) return false;
        return true;
    case Kind::Array:
        if (!withinDepth(depth)) return false;
        for (platform::Object* element : *static_cast<platform::Array*>(object))
            if (!writable(element, depth + 1)) return false;
        return true;
    case Kind::Other: break;
    }
    logCannotConvert();
    return false;
}

} // namespace

platform::Object* DNMJSONParser::ParseData(const std::string& text) {
    Json::Value root;
    try {
        Json::Reader reader;
        if (!reader.parse(text, root, true)) return nullptr;
    } catch (const std::exception&) {  // JsonCpp throws past its nesting limit
        return nullptr;
    }
    return CheckAndCreateJSON(root);
}

namespace {

platform::Object* converted(const Json::Value& value);

platform::Dictionary* convertedDictionary(const Json::Value& value) {
    auto* dictionary = new platform::Dictionary();
    dictionary->reserve(value.size());
    // Members come in JsonCpp's order: sorted by name, byte by byte.
    for (auto it = value.begin(); it != value.end(); ++it) {
        platform::Object* member = converted(*it);
        dictionary->setObject(member, it.name());
        member->release();
    }
    return dictionary;
}

platform::Array* convertedArray(const Json::Value& value) {
    auto* array = new platform::Array();
    array->reserve(value.size());
    for (const Json::Value& element : value) {
        platform::Object* item = converted(element);
        array->addObject(item);
        item->release();
    }
    return array;
}

DNMString* convertedScalar(const Json::Value& value) {
    switch (value.type()) {
    case Json::booleanValue:
        return tagged(value.asBool() ? "1" : "0", Tag::Bool);
    case Json::realValue:
        return taggedNumber(value.asDouble(), Tag::Double);
    case Json::intValue: {
        // JsonCpp keeps every whole number up to the 64-bit signed limit here;
        // above the signed 32-bit range it is an unsigned value, and beyond 32
        // bits the digits are kept as they were.
        Json::Int64 v = value.asInt64();
        bool isInt = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        return taggedNumber(v, isInt || v < 0 ? Tag::Int : Tag::UInt);
    }
    case Json::uintValue:
        return taggedNumber(value.asUInt64(), Tag::UInt);
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        return tagged(begin ? std::string(begin, end) : std::string(), Tag::String);
    }
    default:
        return tagged(std::string(), Tag::String);
    }
}

// The value as the engine's objects, owned by the caller.
platform::Object* converted(const Json::Value& value) {
    if (value.isObject()) return convertedDictionary(value);
    if (value.isArray()) return convertedArray(value);
    return convertedScalar(value);
}

template <class T> T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

} // namespace

platform::Object* DNMJSONParser::CheckAndCreateJSON(const Json::Value& value) {
    return autoreleased(converted(value));
}

platform::Dictionary* DNMJSONParser::CreateDictionary(const Json::Value& value) {
    return autoreleased(convertedDictionary(value));
}

platform::Array* DNMJSONParser::CreateArray(const Json::Value& value) {
    return autoreleased(convertedArray(value));
}

DNMString* DNMJSONParser::CreateObject(const Json::Value& value) {
    return autoreleased(convertedScalar(value));
}

bool DNMJSONParser::IsWritable(platform::Object* object) { return writable(object, 0); }

std::string DNMJSONParser::GetJsonString(platform::Object* object) {
    return CheckAndCreateJsonText(object, std::string());
}

std::string DNMJSONParser::CheckAndCreateJsonText(platform::Object* object, std::string text) {
    return appended(std::move(text), [object](TextSink& out) { return writeValue(object, out, 0); });
}

std::string DNMJSONParser::CreateJsonTextFromDictionary(platform::Dictionary* dictionary, std::string text) {
    if (!dictionary) return std::string();
    return appended(std::move(text), [dictionary](TextSink& out) { return writeDictionary(dictionary, out, 0); });
}

std::string DNMJSONParser::CreateJsonTextFromArray(platform::Array* array, std::string text) {
    if (!array) return std::string();
    return appended(std::move(text), [array](TextSink& out) { return writeArray(array, out, 0); });
}

std::string DNMJSONParser::CreateJsonTextFromDNMString(DNMString* value, std::string text) {
    if (!value) {
        logCannotConvert();
        return std::string();
    }
    return appended(std::move(text), [value](TextSink& out) {
        writeScalar(value, out);
        return true;
    });
}

} // namespace dunmere
