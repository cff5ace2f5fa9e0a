#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Screenshots of the current GL framebuffer. GL thread only.
class Screenshot {
public:
    // The pixels of the rectangle, RGBA, rows top-down (as an image is stored).
    static std::vector<std::uint8_t> readPixels(int x, int y, int width, int height);
    // Reads the framebuffer's (0, 0, width, height) and writes it as an RGBA
    // PNG file; false (logged) when the size is not positive or the file
    // cannot be written.
    static bool save(const std::string& path, int width, int height);
    // Writes RGBA rows top-down as a PNG file.
    static bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height);
};

} // namespace platform
