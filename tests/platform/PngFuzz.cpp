#include "platform/Image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Image img;
    if (img.initWithPngData(data, size, platform::Image::Alpha::Premultiplied)) {
        std::string png;
        img.encodePng(png);
    }
    return 0;
}
