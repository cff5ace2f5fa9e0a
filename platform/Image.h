#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The engine's image: PNG decoding into 8-bit RGBA rows (top row first) and
// PNG encoding. Decoding never trusts the header: sizes above kMaxDimension
// on either side are refused before any pixel memory is taken.
class Image {
public:
    static constexpr unsigned kMaxDimension = 8192;

    enum class Alpha {
        Straight,       // colour channels as stored
        Premultiplied,  // colour channels multiplied by alpha (what textures draw with)
    };

    Image() = default;

    // Decodes a PNG held in memory. On failure the image is left empty and
    // error() says why ("not a PNG file", "truncated", ...).
    bool initWithPngData(const void* data, std::size_t size, Alpha alpha = Alpha::Straight);
    // Reads the file through the engine's file utilities (a file-system path
    // or a package name) and decodes it.
    bool initWithPngFile(const std::string& path, Alpha alpha = Alpha::Straight);
    // Takes pixels that are already RGBA8 (width * height * 4 bytes).
    bool initWithRgba(unsigned width, unsigned height, std::vector<std::uint8_t> pixels,
                      Alpha alpha = Alpha::Straight);

    bool empty() const { return width_ == 0 || height_ == 0; }
    unsigned width() const { return width_; }
    unsigned height() const { return height_; }
    bool premultiplied() const { return premultiplied_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::string& error() const { return error_; }

    // The pixel at (x, y), top-left origin, as 0xRRGGBBAA.
    std::uint32_t pixelAt(unsigned x, unsigned y) const;

    // Multiplies the colour channels by alpha, once.
    void premultiply();

    // Encodes as an 8-bit RGBA PNG. `bottomUp` reads the rows last to first
    // (as glReadPixels returns them).
    bool encodePng(std::string& out, bool bottomUp = false) const;
    bool savePngFile(const std::string& path, bool bottomUp = false) const;

    // Encoding straight from a pixel buffer (RGBA8, width * height * 4 bytes).
    static bool encodePng(const std::uint8_t* rgba, unsigned width, unsigned height, std::string& out,
                          bool bottomUp = false, std::string* error = nullptr);

private:
    void reset();
    bool fail(std::string why);

    unsigned width_ = 0;
    unsigned height_ = 0;
    bool premultiplied_ = false;
    std::vector<std::uint8_t> pixels_;
    std::string error_;
};

} // namespace platform
