#include "platform/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {

// Lines from different threads never interleave.
std::mutex& lineMutex() {
    static auto* mutex = new std::mutex();  // lives for the process: detached threads log to the end
    return *mutex;
}

// Standard error, written directly: one system call for a whole line (more
// only when the descriptor takes part of it).
void writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDERR_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// "tag: text", ending in one newline, built in this thread's buffer, which
// is kept from line to line unless a very long one grew it.
void emit(const char* tag, const char* text, std::size_t size) {
    thread_local std::string line;
    line.clear();
    line += tag ? tag : "velqora";
    line += ": ";
    line.append(text, size);
    if (line.back() != '\n') line += '\n';
    {
        std::lock_guard<std::mutex> lock(lineMutex());
        writeAll(line.data(), line.size());
    }
    if (line.capacity() > (64u << 10)) std::string().swap(line);
}

// One pass into a stack buffer for the usual short line, a second only for a
// longer one.
void vemit(const char* tag, const char* format, va_list args) {
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return emit(tag, "", 0);
    if (static_cast<std::size_t>(n) < sizeof small) return emit(tag, small, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    emit(tag, out.data(), static_cast<std::size_t>(n));
}

} // namespace

void logText(const char* tag, const std::string& text) {
    emit(tag, text.data(), text.size());
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vemit("velqora", format, args);
    va_end(args);
}

void logTag(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vemit(tag, format, args);
    va_end(args);
}

} // namespace platform
