#include "platform/Settings.h"

#include "platform/FileUtils.h"
#include "platform/Log.h"

#include <json/json.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

namespace {

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, std::string> file;
    std::map<std::string, std::string> overrides;

    void load() {
        if (loaded) return;
        loaded = true;
        std::string text;
        if (!FileUtils::getFileData("settings.json", text)) return;
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
            logTag("Settings", "settings.json is not a JSON object; built-in defaults apply");
            return;
        }
        for (const auto& name : root.getMemberNames()) {
            const Json::Value& v = root[name];
            if (v.isString()) file[name] = v.asString();
            else if (v.isBool()) file[name] = v.asBool() ? "true" : "false";
            else if (v.isNumeric()) {
                Json::StreamWriterBuilder w;
                w["indentation"] = "";
                file[name] = Json::writeString(w, v);
            }
        }
    }
};

Store& store() {
    static Store* s = new Store();
    return *s;
}

std::optional<std::string> lookup(const std::string& name) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
    if (const char* env = std::getenv(Settings::environmentName(name).c_str())) return std::string(env);
    s.load();
    if (auto it = s.file.find(name); it != s.file.end()) return it->second;
    return std::nullopt;
}

} // namespace

std::string Settings::environmentName(const std::string& name) {
    std::string out = "VELQORA_";
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(name[i - 1]))) out += '_';
        out += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return out;
}

std::string Settings::getString(const std::string& name, const std::string& fallback) {
    return lookup(name).value_or(fallback);
}

long Settings::getInt(const std::string& name, long fallback) {
    auto v = lookup(name);
    if (!v || v->empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v->c_str(), &end, 10);
    return end && *end == '\0' ? n : fallback;
}

double Settings::getDouble(const std::string& name, double fallback) {
    auto v = lookup(name);
    if (!v || v->empty()) return fallback;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    return end && *end == '\0' ? d : fallback;
}

bool Settings::getBool(const std::string& name, bool fallback) {
    auto v = lookup(name);
    if (!v) return fallback;
    if (*v == "1" || *v == "true" || *v == "yes" || *v == "on") return true;
    if (*v == "0" || *v == "false" || *v == "no" || *v == "off" || v->empty()) return false;
    return fallback;
}

void Settings::set(const std::string& name, const std::string& value) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.overrides[name] = value;
}

void Settings::unset(const std::string& name) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.overrides.erase(name);
}

void Settings::reload() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.overrides.clear();
    s.file.clear();
    s.loaded = false;
}

} // namespace platform
