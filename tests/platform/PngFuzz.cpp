#include "platform/Image.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::uint32_t get32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint8_t(s[at + 3]);
}

// Gives every whole chunk after the signature its right CRC: the decoder
// refuses a chunk whose CRC is wrong, so without this nearly every mutation
// would stop at the first CRC check.
void fixChunkCrcs(std::string& png) {
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = get32(png, at);
        if (length > png.size() - at - 12) break;
        const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, typeAndData, length + 4));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string png(reinterpret_cast<const char*>(data), size);
    fixChunkCrcs(png);
    platform::Image img;
    if (img.initWithPngData(png.data(), png.size(), platform::Image::Alpha::Premultiplied)) {
        std::string out;
        img.encodePng(out);
    }
    return 0;
}
