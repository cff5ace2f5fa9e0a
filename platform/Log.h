#pragma once

#include <string>

namespace platform {

// The engine log: one line per call, "tag: text", on standard error.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logText(const char* tag, const std::string& text);

} // namespace platform
