/*
 * Looks a setting up in the in-process overrides, then the environment, then the JSON file, and
 * converts the text it finds to the type asked for. Each value carries its kind and source, so a
 * getter can turn down a mismatch and the log can say where it came from. Overrides, file values
 * and the names already reported share one store behind one mutex. lookup() and refuse() each take
 * that mutex themselves, so neither may be called while it is held.
 */
#include "platform/Settings.h"

#include "platform/FileUtils.h"
#include "platform/Log.h"

#include <json/json.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace platform {

namespace {

const char* const kTag = "Settings";
const char* const kFile = "settings.json";

// What a value is: the JSON type of a file value; text for the environment and set().
enum class Kind { Text, Integer, Real, Bool, Other };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Text: return "text";
    case Kind::Integer: return "a whole number";
    case Kind::Real: return "a number with a fraction";
    case Kind::Bool: return "a boolean";
    case Kind::Other: return "null, an array or an object";
    }
    return "";
}

struct Value {
    std::string text;
    Kind kind = Kind::Text;
    std::string source;  // "in settings.json", "from VELQORA_X", "set by the program"
};

// Keeps a multi-line parser message on a single log line; the trailing blanks come from its final
// line break.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, Value> file;
    std::map<std::string, std::string> overrides;
    std::set<std::string> reported;

    // The caller holds the mutex, which is not recursive, so nothing called from here may read a
    // setting.
    void load() {
        if (loaded) return;
        // Set before the read, so a missing or malformed file is tried once and not again on every
        // lookup; reload() clears it.
        loaded = true;
        std::string text;
        if (!FileUtils::getFileData(kFile, text)) return;
        const std::string where = std::string(kFile) + " (" + FileUtils::fullPathForFilename(kFile) + " in " +
                                  FileUtils::packagePath() + ")";
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            logTag(kTag, "%s is not valid JSON: %s; built-in defaults apply", where.c_str(), oneLine(errors).c_str());
            return;
        }
        if (!root.isObject()) {
            logTag(kTag, "%s holds %s, not an object of names to values; built-in defaults apply", where.c_str(),
                   root.isArray() ? "an array" : "a single value");
            return;
        }
        for (const auto& name : root.getMemberNames()) {
            const Json::Value& v = root[name];
            Value value;
            value.source = std::string("in ") + kFile;
            if (v.isString()) {
                value.text = v.asString();
            } else if (v.isBool()) {
                value.kind = Kind::Bool;
                value.text = v.asBool() ? "true" : "false";
            } else if (v.isIntegral()) {
                // isIntegral() also accepts a real without a fraction, so 30.0 is kept as the
                // whole number 30. The test must precede isNumeric(), which accepts integers too.
                value.kind = Kind::Integer;
                value.text = v.isInt64() ? std::to_string(v.asInt64()) : std::to_string(v.asUInt64());
            } else if (v.isNumeric()) {
                value.kind = Kind::Real;
                Json::StreamWriterBuilder w;
                w["indentation"] = "";
                value.text = Json::writeString(w, v);
            } else {
                // The text stays empty; getters go by the kind and refuse it, so null in the file
                // is not the same as a missing name.
                value.kind = Kind::Other;
            }
            file[name] = value;
        }
    }
};

Store& store() {
    // Never deleted, so settings can still be read while static objects are destroyed at exit.
    static Store* s = new Store();
    return *s;
}

// Returns a copy, which the caller can use after the lock is released.
std::optional<Value> lookup(const std::string& name) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.overrides.find(name); it != s.overrides.end()) return Value{it->second, Kind::Text, "set by the program"};
    const std::string env = Settings::environmentName(name);
    // A variable set to nothing still counts as found and hides the file's value. getString() then
    // returns the empty text, while the number and boolean getters take their default without
    // logging.
    if (const char* value = std::getenv(env.c_str())) return Value{value, Kind::Text, "from " + env};
    s.load();
    if (auto it = s.file.find(name); it != s.file.end()) return it->second;
    return std::nullopt;
}

// Logs, once per setting until the next reload, that its value is refused.
// Text defaults are not shown: they may be keys.
void refuse(const std::string& name, const Value& value, const std::string& fault, const std::string& fallback = "") {
    Store& s = store();
    {
        // Held only for the check, not while logging. insert() reports false for a name already
        // present, which silences repeats.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.reported.insert(name).second) return;
    }
    const std::string shown = fallback.empty() ? "" : " (" + fallback + ")";
    logTag(kTag, "\"%s\" %s %s; the default%s applies", name.c_str(), value.source.c_str(), fault.c_str(),
           shown.c_str());
}

// "is a number, not text": the fault of a file value of the wrong JSON type.
std::string wrongKind(const Value& value, const char* wanted) {
    return std::string("is ") + kindName(value.kind) + ", not " + wanted;
}

// The whole number a value holds, if it holds one that fits.
std::optional<long> wholeNumber(const Value& value) {
    if (value.kind != Kind::Integer && value.kind != Kind::Text) return std::nullopt;
    const char* text = value.text.c_str();
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    // Needed because strtol would stop at once on the terminator of a blank text, and that would
    // pass for 0.
    if (!*text) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil
    // a good value.
    errno = 0;
    long n = std::strtol(text, &end, 10);
    // Anything after the digits refuses the text, so "12s" and "12 " fail while " 12" passes. The
    // limits are those of long: 3000000000 fits in 64 bits but not in 32.
    if (errno == ERANGE || !end || *end != '\0') return std::nullopt;
    return n;
}

// The part of a URL between "//" (after any user name) and the path: host and port.
std::string authority(const std::string& url, std::size_t from) {
    std::size_t end = url.find_first_of("/?#", from);
    std::string a = url.substr(from, end == std::string::npos ? std::string::npos : end - from);
    // Cut at the last '@', so one inside the password does not end up in the host: "u:p@q@host:80"
    // gives "host:80".
    if (std::size_t at = a.rfind('@'); at != std::string::npos) a.erase(0, at + 1);
    return a;
}

} // namespace

std::string Settings::environmentName(const std::string& name) {
    std::string out = "VELQORA_";
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // A break goes before a capital only when the character before it is not one, so "baseURL"
        // ends in BASE_URL. A separator followed by a capital gives two underscores: "log.Level"
        // ends in LOG__LEVEL.
        if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(name[i - 1]))) out += '_';
        out += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return out;
}

bool Settings::isWebAddress(const std::string& text) {
    std::size_t colon = text.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = text.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    for (char c : text) {
        // The cast lets bytes above 0x7f through; where char is signed they would compare as
        // negative and be refused.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // no spaces or control characters
    }
    std::string host = authority(text, colon + 3);
    if (!host.empty() && host[0] == '[') {  // an IPv6 literal
        std::size_t close = host.find(']');
        // Refuses a missing bracket and the empty "[]". What stands between the brackets is not
        // examined.
        if (close == std::string::npos || close == 1) return false;
        host = host.substr(close + 1);
        // Only a port may follow the bracket: "[::1]:8080" leaves ":8080" here, which passes, as
        // does a lone colon.
        return host.empty() || (host[0] == ':' && host.find_first_not_of("0123456789", 1) == std::string::npos);
    }
    std::size_t port = host.find(':');
    if (port != std::string::npos) {
        // Digits only, with no range check. "host:" passes, and "host:80:90" fails on its second
        // colon. ":8080" gets through here but leaves no host for the last test.
        if (host.find_first_not_of("0123456789", port + 1) != std::string::npos) return false;
        host.erase(port);
    }
    return !host.empty();
}

std::string Settings::getString(const std::string& name, const std::string& fallback) {
    auto v = lookup(name);
    if (!v) return fallback;
    if (v->kind != Kind::Text) {
        refuse(name, *v, wrongKind(*v, "text"));
        return fallback;
    }
    return v->text;
}

long Settings::getInt(const std::string& name, long fallback) {
    return getInt(name, fallback, LONG_MIN, LONG_MAX);
}

// The fallback is returned as given, without being held to min and max.
long Settings::getInt(const std::string& name, long fallback, long min, long max) {
    auto v = lookup(name);
    // Empty text counts as not set, so the default applies without a log line.
    if (!v || (v->kind == Kind::Text && v->text.empty())) return fallback;
    std::optional<long> n = wholeNumber(*v);
    // The full range of long stands for no limits, and the message then mentions none.
    const std::string range = min == LONG_MIN && max == LONG_MAX
                                  ? std::string()
                                  : " from " + std::to_string(min) + " to " + std::to_string(max);
    if (!n) {
        // An Integer value was written out by std::to_string, so the only way it can fail to
        // convert is by not fitting a long.
        std::string fault = v->kind == Kind::Text ? "is text that is not a whole number" + range
                            : v->kind == Kind::Integer ? "is a whole number too large" + range
                                                       : wrongKind(*v, ("a whole number" + range).c_str());
        refuse(name, *v, fault, std::to_string(fallback));
        return fallback;
    }
    if (*n < min || *n > max) {
        refuse(name, *v, "is " + std::to_string(*n) + ", not a whole number" + range, std::to_string(fallback));
        return fallback;
    }
    return *n;
}

long Settings::getSeconds(const std::string& name, long fallback) {
    return getInt(name, fallback, 1, kMaxSeconds);
}

double Settings::getDouble(const std::string& name, double fallback) {
    auto v = lookup(name);
    if (!v || (v->kind == Kind::Text && v->text.empty())) return fallback;
    if (v->kind == Kind::Text || v->kind == Kind::Integer || v->kind == Kind::Real) {
        char* end = nullptr;
        double d = std::strtod(v->text.c_str(), &end);
        // isfinite() turns down "inf", "nan" and overflow such as "1e400", all of which strtod
        // reads to the end.
        if (end && *end == '\0' && std::isfinite(d)) return d;
    }
    refuse(name, *v, v->kind == Kind::Text ? "is text that is not a number" : wrongKind(*v, "a number"),
           std::to_string(fallback));
    return fallback;
}

bool Settings::getBool(const std::string& name, bool fallback) {
    auto v = lookup(name);
    if (!v || (v->kind == Kind::Text && v->text.empty())) return fallback;
    // Only booleans and text are compared: the text "1" is true, but the JSON number 1 is refused.
    // Case matters, so "True" is refused as well.
    if (v->kind == Kind::Bool || v->kind == Kind::Text) {
        const std::string& t = v->text;
        if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
        if (t == "0" || t == "false" || t == "no" || t == "off") return false;
    }
    refuse(name, *v, v->kind == Kind::Text ? "is text that is not true or false" : wrongKind(*v, "a boolean"),
           fallback ? "true" : "false");
    return fallback;
}

std::string Settings::getUrl(const std::string& name, const std::string& fallback) {
    auto v = lookup(name);
    if (!v) return fallback;
    if (v->kind != Kind::Text) {
        refuse(name, *v, wrongKind(*v, "an http or https address"));
        return fallback;
    }
    // Empty text is refused and logged here, whereas getInt() takes it as not set. The fallback
    // itself is not checked.
    if (!isWebAddress(v->text)) {
        refuse(name, *v, v->text.empty() ? "is empty, not an http or https address"
                                         : "is not an http or https address with a host");
        return fallback;
    }
    return v->text;
}

void Settings::set(const std::string& name, const std::string& value) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.overrides[name] = value;
    // Lets a new value be reported afresh; otherwise a second bad one would be refused in silence.
    s.reported.erase(name);
}

void Settings::unset(const std::string& name) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.overrides.erase(name);
    s.reported.erase(name);
}

// The environment is read anew on each lookup that gets to it, so there is nothing of it to drop.
void Settings::reload() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.overrides.clear();
    s.file.clear();
    s.reported.clear();
    s.loaded = false;
}

} // namespace platform
