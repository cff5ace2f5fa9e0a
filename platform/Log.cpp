#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// One pass into a stack buffer for the usual short line, a second only for a
// longer one.
std::string vformat(const char* format, va_list args) {
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace

void logText(const char* tag, const std::string& text) {
    static std::mutex mutex;
    std::string line;
    line.reserve(text.size() + 16);
    line += tag ? tag : "velqora";
    line += ": ";
    line += text;
    if (line.empty() || line.back() != '\n') line += '\n';
    std::lock_guard<std::mutex> lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    logText("velqora", text);
}

void logTag(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    logText(tag, text);
}

} // namespace platform
