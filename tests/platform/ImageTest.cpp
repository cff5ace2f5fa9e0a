/*
 * Round-trips a small RGBA picture through Image's PNG encoder and decoder and compares pixels,
 * then checks what the codec refuses. samplePixels holds the known bytes and samplePng their
 * encoded form, which the decoding and damaged-input tests share. PNG headers that claim enormous
 * sizes are assembled by hand through put32, chunk and pngWithHeader, with correct CRCs so that
 * the size is what gets judged. The broken inputs come from badPngs and run as one parameterized
 * test.
 */
#include "platform/Image.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using platform::Image;

namespace {

// A 3 x 2 picture with distinct pixels, some translucent.
std::vector<std::uint8_t> samplePixels() {
    // Four bytes per pixel in R, G, B, A order, top row first, so pixel (x, y) starts at byte (y *
    // 3 + x) * 4: pixel (0, 1) starts at byte 12 and is 10, 20, 30, 40.
    return {
        255, 0,   0,   255,  0,   255, 0,   128,  0, 0, 255, 0,
        10,  20,  30,  40,   200, 100, 50,  255,  255, 255, 255, 1,
    };
}

std::string samplePng() {
    std::string png;
    auto px = samplePixels();
    EXPECT_TRUE(Image::encodePng(px.data(), 3, 2, png));
    return png;
}

void put32(std::string& s, std::uint32_t v) {
    // PNG integers are stored most significant byte first: 3 becomes 00 00 00 03.
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
}

std::string chunk(const std::string& type, const std::string& data) {
    std::string c;
    // The length counts the data alone, while the CRC covers type and data but not the length. An
    // empty IEND is therefore 12 bytes: length 0, the type, the CRC.
    put32(c, static_cast<std::uint32_t>(data.size()));
    std::string body = type + data;
    c += body;
    put32(c, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                              static_cast<uInt>(body.size()))));
    return c;
}

// A well-formed PNG start whose header claims the given size.
std::string pngWithHeader(std::uint32_t width, std::uint32_t height) {
    std::string ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    // The explicit length keeps the zero bytes; built from the bare literal, the string would stop
    // after two. With both sizes this makes the 13 bytes an IHDR needs.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", "") + chunk("IEND", "");
}

} // namespace

TEST(ImageCodec, RoundTripKeepsEveryPixel) {
    Image img;
    std::string png = samplePng();
    ASSERT_TRUE(img.initWithPngData(png.data(), png.size())) << img.error();
    EXPECT_EQ(img.width(), 3u);
    EXPECT_EQ(img.height(), 2u);
    EXPECT_FALSE(img.premultiplied());
    EXPECT_EQ(img.pixels(), samplePixels());
    // pixelAt packs a pixel as 0xRRGGBBAA, so 0, 255, 0, 128 reads as 00 ff 00 80.
    EXPECT_EQ(img.pixelAt(1, 0), 0x00ff0080u);
    EXPECT_EQ(img.pixelAt(0, 1), 0x0a141e28u);
}

TEST(ImageCodec, PremultipliedDecodeScalesColourByAlpha) {
    Image img;
    std::string png = samplePng();
    ASSERT_TRUE(img.initWithPngData(png.data(), png.size(), Image::Alpha::Premultiplied));
    EXPECT_TRUE(img.premultiplied());
    EXPECT_EQ(img.pixelAt(0, 0), 0xff0000ffu);  // opaque: unchanged
    EXPECT_EQ(img.pixelAt(1, 0), 0x00800080u);  // 255 * 128 / 255
    EXPECT_EQ(img.pixelAt(2, 0), 0x00000000u);  // transparent: black
    // 10 * 40 / 255 is 1.57 and gives 2, 20 gives 3.14 and so 3, 30 gives 4.71 and so 5; alpha
    // stays 0x28. Truncation would yield 1, 3, 4.
    EXPECT_EQ(img.pixelAt(0, 1), 0x02030528u);  // (10, 20, 30) * 40 / 255, rounded
    EXPECT_EQ(img.pixelAt(2, 1), 0x01010101u);
    // A second scaling would turn the green 128 into 64.
    img.premultiply();  // only once
    EXPECT_EQ(img.pixelAt(1, 0), 0x00800080u);
}

TEST(ImageCodec, BottomUpEncodingFlipsRows) {
    auto px = samplePixels();
    std::string png;
    // The first row of the buffer is taken as the lowest, so the row that starts with 10, 20, 30,
    // 40 ends up on top.
    ASSERT_TRUE(Image::encodePng(px.data(), 3, 2, png, /*bottomUp=*/true));
    Image img;
    ASSERT_TRUE(img.initWithPngData(png.data(), png.size()));
    EXPECT_EQ(img.pixelAt(0, 0), 0x0a141e28u);
    EXPECT_EQ(img.pixelAt(0, 1), 0xff0000ffu);
}

TEST(ImageCodec, OtherColourTypesArriveAsRgba) {
    png_image gray;
    std::memset(&gray, 0, sizeof gray);
    gray.version = PNG_IMAGE_VERSION;
    gray.width = 2;
    gray.height = 1;
    gray.format = PNG_FORMAT_GRAY;
    const std::uint8_t g[] = {0, 200};
    std::string png(PNG_IMAGE_PNG_SIZE_MAX(gray), '\0');
    // Goes in as the capacity of the buffer and comes back as the bytes written, hence the resize
    // below.
    png_alloc_size_t bytes = png.size();
    ASSERT_TRUE(png_image_write_to_memory(&gray, png.data(), &bytes, 0, g, 0, nullptr));
    png.resize(bytes);

    Image img;
    ASSERT_TRUE(img.initWithPngData(png.data(), png.size())) << img.error();
    EXPECT_EQ(img.pixelAt(0, 0), 0x000000ffu);
    EXPECT_EQ(img.pixelAt(1, 0), 0xc8c8c8ffu);
}

TEST(ImageCodec, FilesReadAndWrite) {
    vqtest::TempDir dir;
    Image img;
    ASSERT_TRUE(img.initWithRgba(3, 2, samplePixels()));
    ASSERT_TRUE(img.savePngFile(dir.file("a.png")));
    Image back;
    ASSERT_TRUE(back.initWithPngFile(dir.file("a.png"))) << back.error();
    EXPECT_EQ(back.pixels(), samplePixels());

    // `back` still holds a picture here, so the failed load also has to drop the old pixels.
    EXPECT_FALSE(back.initWithPngFile(dir.file("missing.png")));
    EXPECT_TRUE(back.empty());
    EXPECT_NE(back.error().find("missing.png"), std::string::npos);
    EXPECT_FALSE(img.savePngFile(dir.file("no/such/folder/a.png")));
}

TEST(ImageCodec, RefusesBadPixelBuffers) {
    Image img;
    // 2 x 2 pixels need 16 bytes; 15 is one short.
    EXPECT_FALSE(img.initWithRgba(2, 2, std::vector<std::uint8_t>(15)));
    EXPECT_FALSE(img.initWithRgba(0, 2, {}));
    EXPECT_FALSE(img.initWithRgba(Image::kMaxDimension + 1, 1, {}));
    std::string png;
    EXPECT_FALSE(img.encodePng(png));  // empty image
    std::uint8_t px[4] = {};
    EXPECT_FALSE(Image::encodePng(px, 0, 1, png));
}

struct BadPng {
    // Becomes part of the test's name, so it must be unique and use letters, digits and
    // underscores.
    const char* name;
    std::string data;
    const char* errorPart;
};

class ImageBadInput : public ::testing::TestWithParam<BadPng> {};

TEST_P(ImageBadInput, FailsWithClearErrorAndEmptyImage) {
    const BadPng& c = GetParam();
    Image img;
    std::string good = samplePng();
    // A good picture is loaded first; otherwise the image would be empty whether or not the failed
    // decode cleared it.
    ASSERT_TRUE(img.initWithPngData(good.data(), good.size()));
    EXPECT_FALSE(img.initWithPngData(c.data.data(), c.data.size()));
    EXPECT_TRUE(img.empty());
    EXPECT_TRUE(img.pixels().empty());
    EXPECT_NE(img.error().find(c.errorPart), std::string::npos) << img.error();
}

std::vector<BadPng> badPngs() {
    std::string good = samplePng();
    // The signature takes 8 bytes and the IHDR chunk 25, so a cut at 20 falls inside the header.
    // Dropping the last 20 bytes removes the 12-byte IEND and 8 bytes before it.
    std::vector<BadPng> cases = {
        {"empty", "", "not a PNG"},
        {"text", "hello, this is not an image", "not a PNG"},
        {"jpeg", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11), "not a PNG"},
        {"signature_only", good.substr(0, 8), "header"},
        {"cut_in_header", good.substr(0, 20), "header"},
        {"cut_in_data", good.substr(0, good.size() - 20), "truncated"},
        {"huge_header", pngWithHeader(100000, 100000), "too large"},
        {"just_over_limit", pngWithHeader(Image::kMaxDimension + 1, 1), "too large"},
        {"tall_and_thin", pngWithHeader(1, Image::kMaxDimension + 1), "too large"},
        {"largest_libpng_size", pngWithHeader(0x7fffffff, 0x7fffffff), "PNG"},
    };
    std::string flipped = good;
    // XOR with a nonzero value always changes the byte and leaves the length alone, so the failure
    // comes from content, not from truncation.
    flipped[flipped.size() / 2] ^= 0x5a;  // damaged compressed data
    cases.push_back({"damaged_data", flipped, "PNG"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageBadInput, ::testing::ValuesIn(badPngs()),
                         [](const auto& info) { return std::string(info.param.name); });
