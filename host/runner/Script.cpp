/*
 * Turns script text into events grouped by frame number. load reads the file and hands it to
 * parse, which strips the comment from each line, reads the frame, picks the action and stores its
 * events through add. The first malformed line stops parsing with a message that names it. Events
 * go into a map ordered by frame, in file order within one, and eventsAt and eventsFrom read them
 * back. Parsing does not empty the map first, so a second script adds to the first, and events
 * stored before a failing line stay.
 */
#include "Script.h"

#include "platform/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace vqhost {

namespace {

// Always returns false, so a caller can report and give up in one return statement.
bool fail(std::string* error, int line, const std::string& why) {
    if (error) *error = "script line " + std::to_string(line) + ": " + why;
    return false;
}

// Reads the rest of the line as exactly `n` numbers.
bool numbers(std::istringstream& in, int n, float* out) {
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i])) return false;
    // One more word after the numbers makes the line malformed: "tap 5 6 7" fails. A carriage
    // return counts as white space and passes.
    std::string extra;
    return !(in >> extra);
}

// The line without a trailing comment: a word that starts with '#'.
std::string withoutComment(const std::string& line) {
    // A '#' inside a word is kept, so "5 text a#b #note" becomes "5 text a#b " and the search goes
    // on past the first '#'.
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') return line.substr(0, at);
    return line;
}

} // namespace

bool Script::parseFrame(const std::string& text, long* frame, std::string* why) {
    // Allowing digits alone rules out signs, spaces, fractions and the empty string, so the value
    // cannot be negative and strtoll reads the whole text.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        if (why) *why = "is not a whole number";
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > kMaxFrame) {
        if (why) *why = "is too large (at most " + std::to_string(kMaxFrame) + ")";
        return false;
    }
    *frame = static_cast<long>(value);
    return true;
}

bool Script::parse(const std::string& text, std::string* error) {
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted too, so messages give the line number an editor
        // shows.
        ++lineNo;
        const std::string line = withoutComment(raw);
        // The '\r' lets a blank line with Windows line ends pass as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream in(line);
        std::string frameText, why;
        long frame = -1;
        in >> frameText;
        if (!parseFrame(frameText, &frame, &why))
            return fail(error, lineNo, "the frame \"" + frameText + "\" " + why);
        std::string action;
        if (!(in >> action)) return fail(error, lineNo, "expected an action after the frame");
        ScriptEvent e{};
        e.line = lineNo;
        using K = ScriptEvent::Kind;
        static const std::map<std::string, K> touches = {
            {"down", K::Down}, {"move", K::Move}, {"up", K::Up}, {"cancel", K::Cancel}};
        static const std::map<std::string, K> plain = {{"back", K::Back},
                                                       {"home", K::Home},
                                                       {"background", K::Background},
                                                       {"foreground", K::Foreground},
                                                       {"lose-context", K::LoseContext},
                                                       {"server-down", K::ServerDown}};
        // One line becomes two events: "10 tap 5 6" stores Down at frame 10 and Up at frame 11,
        // both at (5, 6) with touch id 0. add takes its event by value, so e can be changed and
        // stored again.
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
            // The id is read as a float along with the coordinates, and the cast drops any
            // fraction.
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
            // Takes the raw rest of the line, not words, so inner spacing survives while both ends
            // are trimmed: "  hi  there " gives "hi  there".
            std::getline(in, rest);
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
            const std::size_t first = rest.find_first_not_of(" \t");
            if (first == std::string::npos) return fail(error, lineNo, "text takes WORDS");
            e.kind = K::Text;
            e.text = rest.substr(first);
            add(frame, e);
        } else if (action == "key") {
            std::string key, extra;
            // The name is required, a second word is refused, and only the two known keys pass.
            if (!(in >> key) || (in >> extra) || (key != "backspace" && key != "return"))
                return fail(error, lineNo, "key takes backspace or return");
            e.kind = K::Key;
            e.text = key == "return" ? "\n" : "";
            add(frame, e);
        } else if (action == "server-up") {
            std::string extra;
            in >> e.path;  // optional: the data folder of the new server
            // When no folder is given the read above fails and leaves the path empty, and this
            // read fails as well, which is the accepted case.
            if (in >> extra) return fail(error, lineNo, "server-up takes at most one DIR (no spaces)");
            e.kind = K::ServerUp;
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

std::vector<ScriptEvent> Script::eventsFrom(long frame) const {
    std::vector<ScriptEvent> later;
    // lower_bound starts at the first stored frame not below the one asked for: with events at 3
    // and 8, asking for 5 yields those at 8.
    for (auto it = events_.lower_bound(frame); it != events_.end(); ++it)
        later.insert(later.end(), it->second.begin(), it->second.end());
    return later;
}

// Looks up with find, so asking about an empty frame adds no entry. The shared empty vector gives
// the returned reference something lasting to point at; a reference to a stored list reflects
// later adds to that frame, which may move its elements.
const std::vector<ScriptEvent>& Script::eventsAt(long frame) const {
    static const std::vector<ScriptEvent> none;
    auto it = events_.find(frame);
    return it == events_.end() ? none : it->second;
}

} // namespace vqhost
