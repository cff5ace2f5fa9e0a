/*
 * Decodes PNG data into tightly packed RGBA bytes and encodes such bytes back, using libpng's
 * simplified API. Loading from a file reads the bytes and passes them to the in-memory decoder;
 * saving runs the encoder and then writes the result to disk. The init methods report failure
 * through fail(), which empties the image and keeps the reason in error_. premultiplied_ follows
 * the state of the pixels, so that alpha is not applied twice.
 */
#include "platform/Image.h"

#include "platform/FileUtils.h"

#include <png.h>

#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kSignatureBytes = 8;

// A png_image that frees libpng's read state on every way out.
struct PngImage {
    png_image image;
    PngImage() {
        // Zeroing leaves libpng's internal pointer null, which png_image_free accepts, so the
        // destructor also works when no read was begun.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// Adding 127 rounds to the nearest value: 3 at alpha 128 is 384 / 255, about 1.5, and (384 + 127)
// / 255 gives 2 where plain division gives 1.
inline std::uint8_t mulAlpha(unsigned c, unsigned a) {
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

} // namespace

void Image::reset() {
    width_ = height_ = 0;
    premultiplied_ = false;
    pixels_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    pixels_.shrink_to_fit();
}

bool Image::fail(std::string why) {
    reset();
    error_ = std::move(why);
    return false;
}

bool Image::initWithPngData(const void* data, std::size_t size, Alpha alpha) {
    reset();
    error_.clear();
    // The size test has to come first, since png_sig_cmp reads eight bytes.
    if (!data || size < kSignatureBytes ||
        png_sig_cmp(static_cast<png_const_bytep>(data), 0, kSignatureBytes) != 0) {
        return fail("not a PNG file");
    }
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data, size)) {
        return fail(std::string("unreadable PNG header: ") + png.image.message);
    }
    const unsigned w = png.image.width, h = png.image.height;
    if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) {
        return fail("PNG too large: " + std::to_string(w) + " x " + std::to_string(h) + " (limit " +
                    std::to_string(kMaxDimension) + " x " + std::to_string(kMaxDimension) + ")");
    }
    // libpng converts grey, palette and other PNG kinds to this one layout.
    png.image.format = PNG_FORMAT_RGBA;
    // At the largest size allowed this is 8192 * 8192 * 4 bytes, 256 MiB. Decoding into a local
    // buffer keeps the image empty until it has succeeded.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr)) {
        return fail(std::string("truncated or corrupt PNG: ") + png.image.message);
    }
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    if (alpha == Alpha::Premultiplied) premultiply();
    return true;
}

bool Image::initWithPngFile(const std::string& path, Alpha alpha) {
    std::string data;
    if (!FileUtils::getFileData(path, data)) return fail("cannot read " + path);
    if (!initWithPngData(data.data(), data.size(), alpha)) {
        // The decoder has already emptied the image and set the reason; only the path is put in
        // front.
        error_ = path + ": " + error_;
        return false;
    }
    return true;
}

bool Image::initWithRgba(unsigned width, unsigned height, std::vector<std::uint8_t> pixels, Alpha alpha) {
    error_.clear();
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
        return fail("bad image size " + std::to_string(width) + " x " + std::to_string(height));
    }
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        return fail("pixel buffer does not match " + std::to_string(width) + " x " + std::to_string(height));
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    // Here alpha describes the pixels handed in and nothing is multiplied, while initWithPngData
    // takes it as a request to convert.
    premultiplied_ = alpha == Alpha::Premultiplied;
    return true;
}

std::uint32_t Image::pixelAt(unsigned x, unsigned y) const {
    if (x >= width_ || y >= height_) return 0;
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Image::premultiply() {
    if (premultiplied_) return;
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        // Opaque pixels would come out unchanged, so they are skipped.
        if (a == 255) continue;
        pixels_[i] = mulAlpha(pixels_[i], a);
        pixels_[i + 1] = mulAlpha(pixels_[i + 1], a);
        pixels_[i + 2] = mulAlpha(pixels_[i + 2], a);
    }
    premultiplied_ = true;
}

bool Image::encodePng(const std::uint8_t* rgba, unsigned width, unsigned height, std::string& out, bool bottomUp,
                      std::string* error) {
    out.clear();
    auto failWith = [&](const std::string& why) {
        if (error) *error = why;
        out.clear();
        return false;
    };
    if (!rgba || width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
        return failWith("bad image size " + std::to_string(width) + " x " + std::to_string(height));
    }
    PngImage png;
    png.image.width = width;
    png.image.height = height;
    png.image.format = PNG_FORMAT_RGBA;
    // A negative stride makes libpng take the buffer's last row as the top one; rgba still points
    // to the buffer's start. Width 100 gives -400.
    const png_int_32 stride = static_cast<png_int_32>(width * 4) * (bottomUp ? -1 : 1);
    // An upper bound for the buffer; the write replaces it with the real length, to which out is
    // then cut.
    png_alloc_size_t bytes = PNG_IMAGE_PNG_SIZE_MAX(png.image);
    out.resize(bytes);
    if (!png_image_write_to_memory(&png.image, out.data(), &bytes, 0, rgba, stride, nullptr)) {
        return failWith(std::string("PNG encoding failed: ") + png.image.message);
    }
    out.resize(bytes);
    return true;
}

bool Image::encodePng(std::string& out, bool bottomUp) const {
    if (empty()) {
        out.clear();
        return false;
    }
    return encodePng(pixels_.data(), width_, height_, out, bottomUp);
}

bool Image::savePngFile(const std::string& path, bool bottomUp) const {
    std::string png;
    return encodePng(png, bottomUp) && FileUtils::writeDiskFile(path, png);
}

} // namespace platform
