#pragma once

#include <cstddef>
#include <string>

namespace platform {

class Dictionary;

// The engine's property-list reader: the XML form ("<plist><dict>...") read
// through the SAX parser into a dictionary. Every leaf value (string, real,
// integer, date, data) becomes an engine string holding its text; true and
// false become "1" and "0"; dict and array nest as dictionary and array. A
// value in a dict without its key is skipped. Each call parses on its own, so
// it is safe from any thread.
class PropertyList {
public:
    // The root dictionary with one reference, the caller's; null when the
    // file cannot be read, is not well-formed XML or has no dict at its root.
    static Dictionary* dictionaryWithContentsOfFile(const std::string& path);
    // The same for a document held in memory.
    static Dictionary* dictionaryWithContentsOfData(const char* xml, std::size_t size);
};

} // namespace platform
