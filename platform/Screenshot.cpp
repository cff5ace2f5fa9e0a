/*
 * Copies the framebuffer into memory, encodes it as PNG and writes the result to disk; a failed
 * check, encoding or write is logged and returns false.
 */
#include "platform/Screenshot.h"

#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/Log.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace platform {

bool Screenshot::save(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        logTag("Screenshot", "no surface to read (%d x %d)", width, height);
        return false;
    }
    // Widened before multiplying, so the product is not computed in int. 1920 x 1080 takes
    // 8,294,400 bytes.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 4 * height);
    // Rows must follow one another without padding to fit the buffer: an alignment of 8 would
    // stretch a 3-pixel row from 12 bytes to 16. The setting stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::string png, error;
    // glReadPixels gives the bottom row first.
    if (!Image::encodePng(rows.data(), unsigned(width), unsigned(height), png, /*bottomUp=*/true, &error)) {
        logTag("Screenshot", "encoding %s failed: %s", path.c_str(), error.c_str());
        return false;
    }
    if (!FileUtils::writeDiskFile(path, png)) {
        logTag("Screenshot", "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace platform
