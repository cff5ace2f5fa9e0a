#pragma once

#include <string>

namespace platform {

// Screenshots of the current GL framebuffer. GL thread only.
class Screenshot {
public:
    // Reads the framebuffer's (0, 0, width, height) and writes it as an RGBA
    // PNG file; false (logged) when the size is not positive or the file
    // cannot be written.
    static bool save(const std::string& path, int width, int height);
};

} // namespace platform
