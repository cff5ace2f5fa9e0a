#pragma once

#include <map>
#include <string>
#include <vector>

namespace vqhost {

// One scripted event, run before the frame it is scheduled for.
struct ScriptEvent {
    enum class Kind {
        Down, Move, Up, Cancel, Back, Home, Background, Foreground, LoseContext, Screenshot, Text, Key, ServerDown, ServerUp
    };
    Kind kind;
    int id = 0;          // touch id
    float x = 0, y = 0;  // surface pixels, origin at the top left
    std::string path;    // screenshot file; the data folder of server-up (may be empty)
    std::string text;    // typed text; for a key, "\n" (return) or "" (backspace)
    int line = 0;        // in the script file
    long frame = 0;      // the frame it runs before
};

// A script of timed events: frame number -> events in file order.
//
// One event per line, "<frame> <action> [arguments]"; blank lines and lines
// starting with '#' are skipped, and so is a '#' word and all after it.
// Frames are whole numbers 0..kMaxFrame. Actions:
//   tap X Y                  touch 0 down at this frame, up at the next
//   down|move|up|cancel ID X Y
//   back | home              the activity's back and home keys
//   background | foreground  the activity pauses or resumes
//   lose-context             the GL context is destroyed and made anew
//   screenshot FILE          a PNG of this frame, after it is drawn
//   text WORDS...            typed on the keyboard: the rest of the line
//   key backspace|return     the delete key, or a line feed
//   server-down              the local game server stops
//   server-up [DIR]          it starts again on the same port (on the data folder DIR if given)
// Typing reaches the game only while its keyboard is open.
class Script {
public:
    static constexpr long kMaxFrame = 2147483647;

    // Reads a frame number (or count): false with what is wrong with it
    // ("is not a whole number", "is too large ...") when it is not one.
    static bool parseFrame(const std::string& text, long* frame, std::string* why);

    // False with a message naming the line when the text is malformed.
    bool parse(const std::string& text, std::string* error);
    bool load(const std::string& path, std::string* error);

    const std::vector<ScriptEvent>& eventsAt(long frame) const;
    void add(long frame, ScriptEvent event) {
        event.frame = frame;
        events_[frame].push_back(std::move(event));
    }
    long lastFrame() const { return events_.empty() ? -1 : events_.rbegin()->first; }
    // The events at `frame` or later, in frame and then file order.
    std::vector<ScriptEvent> eventsFrom(long frame) const;

private:
    std::map<long, std::vector<ScriptEvent>> events_;
};

} // namespace vqhost
