#include "DNMEngine/core/DNMString.h"

#include <cctype>
#include <cstdio>

namespace dunmere {

namespace {

const std::string& textOf(platform::String* s) {
    static const std::string empty;
    return s ? s->getString() : empty;
}

std::size_t lastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

} // namespace

DNMString::DNMString(std::string text) : platform::String(std::move(text)) {}

DNMString::~DNMString() = default;

DNMString* DNMString::createWithFormat(const char* format, ...) {
    auto* s = new DNMString();
    s->autorelease();
    va_list args;
    va_start(args, format);
    s->initWithFormatAndValist(format, args);
    va_end(args);
    return s;
}

bool DNMString::initWithFormatAndValist(const char* format, va_list args) {
    if (!format) return false;
    // One pass into a small buffer serves nearly every text; a longer one is
    // formatted again into a buffer sized for it.
    char small[256];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        text_.assign(small, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        std::string out(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
        text_ = std::move(out);
    }
    va_end(again);
    return n >= 0;
}

DNMString* DNMString::createWithBool(bool value) {
    DNMString* s = createWithFormat("%d", value ? 1 : 0);
    s->setAsBool();
    return s;
}

DNMString* DNMString::createWithInt(int value) {
    DNMString* s = createWithFormat("%d", value);
    s->setAsInt();
    return s;
}

DNMString* DNMString::createWithUInt(unsigned value) {
    DNMString* s = createWithFormat("%u", value);
    s->setAsUInt();
    return s;
}

DNMString* DNMString::createWithFloat(float value) {
    DNMString* s = createWithFormat("%f", static_cast<double>(value));
    s->setAsFloat();
    return s;
}

DNMString* DNMString::createWithDouble(double value) {
    DNMString* s = createWithFormat("%lf", value);
    s->setAsDouble();
    return s;
}

DNMString* DNMString::createWithString(const std::string& value) {
    auto* s = new DNMString(value);
    s->autorelease();
    s->setAsString();
    return s;
}

std::string DNMString::stringByAppendingString(std::string a, std::string b) {
    return a + b;
}

std::string DNMString::stringByRemovingLastIndex(std::string text) {
    if (!text.empty()) text.pop_back();
    return text;
}

std::string DNMString::stringByRemovingFirstIndex(std::string text) {
    if (!text.empty()) text.erase(0, 1);
    return text;
}

bool DNMString::isEqualToString(std::string a, std::string b) {
    return a == b;
}

bool DNMString::caseInsensitiveCompare(std::string a, std::string b) {
    return toUpper(std::move(a)) == toUpper(std::move(b));
}

std::string DNMString::toUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string DNMString::toLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool DNMString::hasPrefix(std::string text, std::string prefix) {
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool DNMString::hasSuffix(std::string text, std::string suffix) {
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

platform::String* DNMString::GetLastPathComponent(platform::String* path) {
    const std::string& p = textOf(path);
    std::size_t sep = lastSeparator(p);
    return platform::String::create(sep == std::string::npos ? p : p.substr(sep + 1));
}

platform::String* DNMString::GetStringByRemovingLastPathComponent(platform::String* path) {
    const std::string& p = textOf(path);
    std::size_t sep = lastSeparator(p);
    return platform::String::create(sep == std::string::npos ? p : p.substr(0, sep));
}

platform::String* DNMString::GetStringByDeletingPathExtension(platform::String* path) {
    const std::string& p = textOf(path);
    std::size_t dot = p.rfind('.');
    return platform::String::create(dot == std::string::npos ? p : p.substr(0, dot));
}

platform::String* DNMString::GetFileExtensionFromPath(platform::String* path) {
    const std::string& p = textOf(path);
    std::size_t dot = p.rfind('.');
    return platform::String::create(dot == std::string::npos ? p : p.substr(dot + 1));
}

platform::String* DNMString::GetStringByReplacingOccuranceOfString(platform::String* text, platform::String* search,
                                                                   platform::String* replacement) {
    std::string work = textOf(text);
    const std::string& from = textOf(search);
    const std::string& to = textOf(replacement);
    if (from.empty()) return platform::String::create(work);
    if (to.find(from) != std::string::npos) {
        std::string out;
        std::size_t pos = 0;
        for (std::size_t hit; (hit = work.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
            out.append(work, pos, hit - pos);
            out += to;
        }
        out.append(work, pos, std::string::npos);
        return platform::String::create(out);
    }
    // Searching again from the start after each replacement: the text before
    // the replaced place held no occurrence, so a new one can begin no earlier
    // than from.size() - 1 bytes before it.
    std::size_t hit = work.find(from);
    while (hit != std::string::npos) {
        work.replace(hit, from.size(), to);
        std::size_t back = from.size() - 1;
        hit = work.find(from, hit > back ? hit - back : 0);
    }
    return platform::String::create(work);
}

platform::Array* DNMString::componentsSeparatedByString(platform::String* text, platform::String* separator) {
    platform::Array* parts = platform::Array::create();
    const std::string& t = textOf(text);
    const std::string& sep = textOf(separator);
    if (sep.empty()) {
        parts->addObject(platform::String::create(t));
        return parts;
    }
    std::size_t pos = 0;
    for (std::size_t hit; (hit = t.find(sep, pos)) != std::string::npos; pos = hit + sep.size())
        parts->addObject(platform::String::create(t.substr(pos, hit - pos)));
    parts->addObject(platform::String::create(t.substr(pos)));
    return parts;
}

} // namespace dunmere
