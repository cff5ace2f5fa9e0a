/*
 * Turns a line-based font manifest into bitmap fonts, each a PNG glyph sheet with an XML .fnt
 * description, and into renamed copies of one TrueType file. generateFonts drives it: it parses
 * the whole manifest before it writes anything, then renders each bitmap font at two sizes through
 * renderBitmapFont, which rasterises with FreeType and borrows packAtlas for the layout. Errors
 * travel as a false result plus a message that callers may prefix. The first failure stops the
 * run, and files written before it stay on disk.
 */
#include "BitmapFontGenerator.h"

#include "AtlasGenerator.h"
#include "platform/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

namespace artgen {

namespace {

// Pixels left between glyphs on the sheet, so that filtered sampling at one glyph's edge does not
// pick up its neighbour.
constexpr unsigned kPadding = 2;
// The size message in parseFontManifest spells this limit out, so the two must change together.
constexpr unsigned kMaxPixels = 256;

// The result is constantly false, which lets the parser report and leave in one return statement.
bool failAt(std::string& error, int line, const std::string& why) {
    error = "font manifest line " + std::to_string(line) + ": " + why;
    return false;
}

// Names get joined to the output directory, so separators and the two dot names are refused, while
// a name like "a..b" passes.
bool safeFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// Releases the FreeType handles on every return path. The face goes first, because closing the
// library destroys the faces it still owns.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// One character's cell: its place on the sheet, its metrics in whole pixels and its own copy of
// the coverage, 0 to 255 per pixel.
struct Glyph {
    unsigned char code = 0;
    unsigned x = 0, y = 0, w = 0, h = 0;
    long xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<std::uint8_t> cover;  // w x h
};

} // namespace

// Entries are appended to out as lines are read, so after a failure out still holds those from
// before the bad line. A manifest with only blank and comment lines succeeds and adds nothing.
bool parseFontManifest(const std::string& text, FontManifest& out, std::string& error) {
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        std::istringstream in(raw);
        std::string kind;
        in >> kind;
        if (kind == "ttf") {
            std::string file, extra;
            // The second read has to fail: a further word, such as the rest of a file name with a
            // space in it, makes the line an error.
            if (!(in >> file) || (in >> extra) || !safeFileName(file)) return failAt(error, lineNo, "ttf takes one file name");
            out.trueTypeCopies.push_back(file);
        } else if (kind == "bitmap") {
            BitmapFontSpec spec;
            std::string colour;
            if (!(in >> spec.name >> spec.pixels >> colour) || !safeFileName(spec.name))
                return failAt(error, lineNo, "bitmap takes a name, a size and a colour");
            if (spec.pixels < 4 || spec.pixels > kMaxPixels) return failAt(error, lineNo, "size out of 4..256");
            // The digits are checked before std::stoul, which would otherwise throw on a bad first
            // digit or quietly stop at a later one.
            if ((colour.size() != 7 && colour.size() != 9) || colour[0] != '#' ||
                colour.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                return failAt(error, lineNo, "colour must be #RRGGBB or #RRGGBBAA");
            spec.rgba = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
            // Six digits mean opaque: #FF8000 becomes 0xFF8000FF.
            if (colour.size() == 7) spec.rgba = (spec.rgba << 8) | 0xff;
            std::string word;
            while (in >> word) {
                for (std::size_t i = 0; i < word.size(); ++i) {
                    // Words are split at blanks and joined without them, so a space in the set has
                    // to be written as \s: "AB\s 12" gives the five characters A, B, space, 1, 2.
                    if (word.compare(i, 2, "\\s") == 0) {
                        spec.characters += ' ';
                        ++i;
                    } else {
                        spec.characters += word[i];
                    }
                }
            }
            if (spec.characters.empty()) return failAt(error, lineNo, "a bitmap font needs characters");
            // Bytes are tested one by one, so any multi-byte UTF-8 character is refused and a
            // glyph's code fits in one byte.
            for (unsigned char c : spec.characters)
                if (c < 0x20 || c > 0x7e) return failAt(error, lineNo, "characters must be printable ASCII");
            out.bitmapFonts.push_back(spec);
        } else {
            return failAt(error, lineNo, "unknown entry \"" + kind + "\"");
        }
    }
    return true;
}

// Renders at the given pixels rather than spec.pixels, so one spec serves several sizes. imageFile
// is only written into the description; saving the image is left to the caller.
bool renderBitmapFont(const std::string& fontPath, const BitmapFontSpec& spec, unsigned pixels,
                      const std::string& imageFile, GeneratedBitmapFont& out, std::string& error) {
    FreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, fontPath.c_str(), 0, &ft.face) != 0) {
        // Neither failing call leaves a face to release, so the destructor must see null here.
        ft.face = nullptr;
        error = "cannot open font " + fontPath;
        return false;
    }
    FT_Set_Pixel_Sizes(ft.face, 0, pixels);
    // FreeType metrics count 64ths of a pixel; adding 63 before the shift rounds up, so 1190 (18.6
    // pixels) becomes 19.
    const long base = (ft.face->size->metrics.ascender + 63) >> 6;
    const long lineHeight = (ft.face->size->metrics.height + 63) >> 6;

    std::vector<Glyph> glyphs;
    AtlasSpec sheet{spec.name, {}};
    for (unsigned char c : spec.characters) {
        // A repeated character is drawn once, since the description needs one entry per code.
        if (std::any_of(glyphs.begin(), glyphs.end(), [c](const Glyph& g) { return g.code == c; })) continue;
        if (FT_Load_Char(ft.face, c, FT_LOAD_RENDER) != 0) {
            error = std::string("the font has no glyph for '") + char(c) + "'";
            return false;
        }
        const FT_GlyphSlot slot = ft.face->glyph;
        Glyph g;
        g.code = c;
        g.w = slot->bitmap.width;
        g.h = slot->bitmap.rows;
        g.xoffset = slot->bitmap_left;
        // bitmap_top is measured up from the baseline, yoffset down from the top of the line: with
        // base 19 and a top of 14 the glyph starts 5 pixels down.
        g.yoffset = base - slot->bitmap_top;
        g.xadvance = slot->advance.x >> 6;
        g.cover.resize(std::size_t(g.w) * g.h);
        // The slot's bitmap is overwritten by the next load, hence the copy. Source rows are pitch
        // bytes apart, which can be more than the width.
        for (unsigned row = 0; row < g.h; ++row)
            for (unsigned col = 0; col < g.w; ++col)
                g.cover[std::size_t(row) * g.w + col] = slot->bitmap.buffer[long(row) * slot->bitmap.pitch + col];
        FrameSpec frame;
        frame.width = g.w;
        frame.height = g.h;
        // Frames and glyphs grow in step, so index i means the same character in both when the
        // places are read back.
        sheet.frames.push_back(frame);
        glyphs.push_back(std::move(g));
    }
    PackedAtlas packed;
    // Scale 1, because the frame sizes are already pixels.
    if (!packAtlas(sheet, 1, kPadding, packed, error)) return false;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i].x = packed.places[i].x;
        glyphs[i].y = packed.places[i].y;
    }
    // Keeps the sheet at least 1 x 1 when the packed extent is zero.
    const unsigned width = std::max(packed.width, 1u), height = std::max(packed.height, 1u);
    std::vector<std::uint8_t> px(std::size_t(width) * height * 4, 0);
    const unsigned r = spec.rgba >> 24, gr = (spec.rgba >> 16) & 0xff, b = (spec.rgba >> 8) & 0xff,
                   a = spec.rgba & 0xff;
    for (const Glyph& g : glyphs)
        for (unsigned row = 0; row < g.h; ++row)
            for (unsigned col = 0; col < g.w; ++col) {
                std::uint8_t* p = &px[(std::size_t(g.y + row) * width + g.x + col) * 4];
                p[0] = std::uint8_t(r);
                p[1] = std::uint8_t(gr);
                p[2] = std::uint8_t(b);
                // Coverage scales the colour's own alpha, while red, green and blue stay at full
                // strength even at soft edges: coverage 128 with alpha 128 gives 64.
                p[3] = std::uint8_t(g.cover[std::size_t(row) * g.w + col] * a / 255);
            }
    out.image = platform::Image();
    if (!out.image.initWithRgba(width, height, std::move(px))) {
        error = "glyph sheet " + std::to_string(width) + " x " + std::to_string(height) + " refused";
        return false;
    }

    std::ostringstream fnt;
    fnt << "<?xml version=\"1.0\"?>\n<font>\n"
        << "  <info face=\"" << ft.face->family_name << "\" size=\"" << pixels << "\" bold=\"0\" italic=\"0\"/>\n"
        << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << width
        << "\" scaleH=\"" << height << "\" pages=\"1\" packed=\"0\"/>\n"
        << "  <pages>\n    <page id=\"0\" file=\"" << imageFile << "\"/>\n  </pages>\n"
        << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        fnt << "    <char id=\"" << unsigned(g.code) << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.w
            << "\" height=\"" << g.h << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset
            << "\" xadvance=\"" << g.xadvance << "\" page=\"0\" chnl=\"15\"/>\n";
    fnt << "  </chars>\n";
    // The font's own kerning pairs where it has a kerning table.
    std::ostringstream pairs;
    // The count is written ahead of the pairs, so they are collected in their own stream first.
    std::size_t count = 0;
    if (FT_HAS_KERNING(ft.face)) {
        // Order matters in kerning, so both "AV" and "VA" are looked up, as is each character with
        // itself.
        for (const Glyph& first : glyphs)
            for (const Glyph& second : glyphs) {
                FT_Vector k{0, 0};
                FT_Get_Kerning(ft.face, FT_Get_Char_Index(ft.face, first.code),
                               FT_Get_Char_Index(ft.face, second.code), FT_KERNING_DEFAULT, &k);
                // Amounts are whole pixels too: -128 is written as -2, and pairs that come to 0
                // are left out.
                if ((k.x >> 6) == 0) continue;
                pairs << "    <kerning first=\"" << unsigned(first.code) << "\" second=\"" << unsigned(second.code)
                      << "\" amount=\"" << (k.x >> 6) << "\"/>\n";
                ++count;
            }
    }
    fnt << "  <kernings count=\"" << count << "\">\n" << pairs.str() << "  </kernings>\n</font>\n";
    out.fnt = fnt.str();
    return true;
}

bool generateFonts(const std::string& manifestPath, const std::string& fontPath, const std::string& outDir,
                   std::string& error) {
    std::string text;
    if (!platform::FileUtils::readDiskFile(manifestPath, text)) {
        error = "cannot read " + manifestPath;
        return false;
    }
    FontManifest manifest;
    if (!parseFontManifest(text, manifest, error)) return false;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        error = "cannot make " + outDir + ": " + ec.message();
        return false;
    }
    for (const BitmapFontSpec& spec : manifest.bitmapFonts) {
        // The plain form is rasterised afresh at half size, not scaled down from the larger sheet.
        // Halving drops the remainder, so 33 gives 16, and the parser's minimum of 4 keeps it at 2
        // or more.
        const struct {
            const char* suffix;
            unsigned pixels;
        } forms[] = {{"-hd", spec.pixels}, {"", spec.pixels / 2}};
        for (const auto& form : forms) {
            // The .fnt names its image without a directory, so the two files have to stay side by
            // side.
            const std::string image = spec.name + "_0" + form.suffix + ".png";
            GeneratedBitmapFont font;
            if (!renderBitmapFont(fontPath, spec, form.pixels, image, font, error)) {
                error = spec.name + ": " + error;
                return false;
            }
            if (!font.image.savePngFile(outDir + "/" + image) ||
                !platform::FileUtils::writeDiskFile(outDir + "/" + spec.name + form.suffix + ".fnt", font.fnt)) {
                error = "cannot write " + spec.name + " into " + outDir;
                return false;
            }
        }
    }
    std::string font;
    // The font file is read once, and only when copies are asked for; every copy gets the same
    // bytes under its own name.
    if (!manifest.trueTypeCopies.empty() && !platform::FileUtils::readDiskFile(fontPath, font)) {
        error = "cannot read " + fontPath;
        return false;
    }
    for (const std::string& file : manifest.trueTypeCopies) {
        if (!platform::FileUtils::writeDiskFile(outDir + "/" + file, font)) {
            error = "cannot write " + outDir + "/" + file;
            return false;
        }
    }
    return true;
}

} // namespace artgen
