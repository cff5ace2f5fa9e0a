#include "platform/Screenshot.h"

#include "platform/Image.h"
#include "platform/Log.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

std::vector<std::uint8_t> readBottomUp(int x, int y, int width, int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 4 * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return rows;
}

bool writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    if (out) return true;
    std::remove(path.c_str());
    return false;
}

bool encodeAndWrite(const std::string& path, const std::uint8_t* rgba, int width, int height, bool bottomUp) {
    std::string png, error;
    if (!Image::encodePng(rgba, unsigned(width), unsigned(height), png, bottomUp, &error)) {
        logTag("Screenshot", "encoding %s failed: %s", path.c_str(), error.c_str());
        return false;
    }
    if (!writeFile(path, png)) {
        logTag("Screenshot", "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> Screenshot::readPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> bottomUp = readBottomUp(x, y, width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int r = 0; r < height; ++r) std::memcpy(&topDown[r * row], &bottomUp[(height - 1 - r) * row], row);
    return topDown;
}

bool Screenshot::writePng(const std::string& path, const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    return encodeAndWrite(path, rgba, width, height, false);
}

bool Screenshot::save(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        logTag("Screenshot", "no surface to read (%d x %d)", width, height);
        return false;
    }
    std::vector<std::uint8_t> rows = readBottomUp(0, 0, width, height);
    return encodeAndWrite(path, rows.data(), width, height, true);
}

} // namespace platform
