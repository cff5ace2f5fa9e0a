#include "Script.h"

#include "platform/FileUtils.h"

#include <sstream>

namespace vqhost {

namespace {

bool fail(std::string* error, int line, const std::string& why) {
    if (error) *error = "script line " + std::to_string(line) + ": " + why;
    return false;
}

// Reads the rest of the line as exactly `n` numbers.
bool numbers(std::istringstream& in, int n, float* out) {
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i])) return false;
    std::string extra;
    return !(in >> extra);
}

} // namespace

bool Script::parse(const std::string& text, std::string* error) {
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        std::size_t start = raw.find_first_not_of(" \t\r");
        if (start == std::string::npos || raw[start] == '#') continue;
        std::istringstream in(raw);
        long frame = -1;
        std::string action;
        if (!(in >> frame) || frame < 0) return fail(error, lineNo, "expected a frame number >= 0");
        if (!(in >> action)) return fail(error, lineNo, "expected an action");
        ScriptEvent e{};
        e.line = lineNo;
        using K = ScriptEvent::Kind;
        static const std::map<std::string, K> touches = {
            {"down", K::Down}, {"move", K::Move}, {"up", K::Up}, {"cancel", K::Cancel}};
        static const std::map<std::string, K> plain = {{"back", K::Back},
                                                       {"home", K::Home},
                                                       {"background", K::Background},
                                                       {"foreground", K::Foreground},
                                                       {"lose-context", K::LoseContext}};
        if (action == "tap") {
            float v[2];
            if (!numbers(in, 2, v)) return fail(error, lineNo, "tap takes X Y");
            e.kind = K::Down;
            e.x = v[0];
            e.y = v[1];
            add(frame, e);
            e.kind = K::Up;
            add(frame + 1, e);
        } else if (auto t = touches.find(action); t != touches.end()) {
            float v[3];
            if (!numbers(in, 3, v)) return fail(error, lineNo, action + " takes ID X Y");
            e.kind = t->second;
            e.id = static_cast<int>(v[0]);
            e.x = v[1];
            e.y = v[2];
            add(frame, e);
        } else if (auto p = plain.find(action); p != plain.end()) {
            std::string extra;
            if (in >> extra) return fail(error, lineNo, action + " takes no arguments");
            e.kind = p->second;
            add(frame, e);
        } else if (action == "text") {
            std::string rest;
            std::getline(in, rest);
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
            const std::size_t first = rest.find_first_not_of(" \t");
            if (first == std::string::npos) return fail(error, lineNo, "text takes WORDS");
            e.kind = K::Text;
            e.text = rest.substr(first);
            add(frame, e);
        } else if (action == "key") {
            std::string key, extra;
            if (!(in >> key) || (in >> extra) || (key != "backspace" && key != "return"))
                return fail(error, lineNo, "key takes backspace or return");
            e.kind = K::Key;
            e.text = key == "return" ? "\n" : "";
            add(frame, e);
        } else if (action == "screenshot") {
            if (!(in >> e.path)) return fail(error, lineNo, "screenshot takes FILE");
            std::string extra;
            if (in >> extra) return fail(error, lineNo, "screenshot takes one FILE (no spaces)");
            e.kind = K::Screenshot;
            add(frame, e);
        } else {
            return fail(error, lineNo, "unknown action \"" + action + "\"");
        }
    }
    return true;
}

bool Script::load(const std::string& path, std::string* error) {
    std::string text;
    if (!platform::FileUtils::readDiskFile(path, text)) {
        if (error) *error = "cannot read the script " + path;
        return false;
    }
    return parse(text, error);
}

const std::vector<ScriptEvent>& Script::eventsAt(long frame) const {
    static const std::vector<ScriptEvent> none;
    auto it = events_.find(frame);
    return it == events_.end() ? none : it->second;
}

} // namespace vqhost
