#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <string>
#include <vector>

// Placeholder bitmap fonts and TrueType fonts for the package, made from a
// TrueType font with FreeType, so that the repository holds no binaries.
namespace artgen {

struct BitmapFontSpec {
    std::string name;        // base name ("geometric_40")
    unsigned pixels = 0;     // glyph size of the "-hd" form, in pixels
    std::string characters;  // the characters it holds (ASCII), in order
    std::uint32_t rgba = 0xffffffff;
};

struct FontManifest {
    std::vector<BitmapFontSpec> bitmapFonts;
    std::vector<std::string> trueTypeCopies;  // package file names that are the source font
};

// Reads the manifest text. Lines:
//   bitmap <name> <pixels> #RRGGBB[AA] <characters...>
//   ttf <file name>
// Blank lines and lines starting with "#" are skipped. The characters are
// the rest of the line; "\s" stands for a space. False with a message
// naming the line on the first mistake.
bool parseFontManifest(const std::string& text, FontManifest& out, std::string& error);

// One resolution of a bitmap font: the glyph texture and its description in
// the BMFont XML form ("common", "char" and "kerning" elements).
struct GeneratedBitmapFont {
    platform::Image image;
    std::string fnt;
};
bool renderBitmapFont(const std::string& fontPath, const BitmapFontSpec& spec, unsigned pixels,
                      const std::string& imageFile, GeneratedBitmapFont& out, std::string& error);

// Writes, for every bitmap font, <name>_0-hd.png, <name>_0.png, <name>-hd.fnt
// and <name>.fnt (the plain form at half the size), and every TrueType copy.
bool generateFonts(const std::string& manifestPath, const std::string& fontPath, const std::string& outDir,
                   std::string& error);

} // namespace artgen
