/*
 * Turns UTF-8 text into a premultiplied image. A render picks a face, decodes the text, measures
 * one advance per code point, breaks lines over those advances, then loads each glyph again to
 * merge its grey bitmap into a coverage buffer. Code points and advances are parallel arrays, and
 * a line is an index range into both. Widths stay in 26.6 fixed point (64 units to a pixel) until
 * they are rounded up to whole pixels. The pixel size is state on the kept face, so a render sets
 * it before loading any glyph.
 */
#include "platform/TextRenderer.h"

#include "platform/FileUtils.h"
#include "platform/LabelTTF.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxPixelSize = 1024;

FT_Library lib(void* library) { return static_cast<FT_Library>(library); }

// One laid-out line: glyphs [begin, end) of the text, its width in 26.6 units.
struct Line {
    std::size_t begin = 0, end = 0;
    long width = 0;
};

long sumAdvances(const std::vector<long>& advances, std::size_t begin, std::size_t end) {
    long w = 0;
    for (std::size_t i = begin; i < end; ++i) w += advances[i];
    return w;
}

// Breaks the glyphs into lines at line feeds and, when `maxWidth` (26.6) is
// positive, at the last space that lets a line fit, else before the glyph
// that does not fit; a line keeps at least one glyph. The space a line
// breaks at belongs to neither line.
std::vector<Line> breakLines(const std::vector<char32_t>& cps, const std::vector<long>& advances, long maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    const std::size_t n = cps.size();
    // `<=` rather than `<`: empty text and text ending in a line feed still get a last, empty
    // line. "a\n" gives [0, 1) and [2, 2).
    while (start <= n) {
        std::size_t end = start;
        while (end < n && cps[end] != U'\n') ++end;
        // The paragraph [start, end).
        std::size_t begin = start;
        while (true) {
            long width = 0;
            std::size_t i = begin, lastSpace = std::string::npos;
            for (; i < end; ++i) {
                // A space may overhang the limit, as a break there drops it. `i > begin` lets the
                // first glyph through however wide it is, so the loop always moves on. With
                // advances of 640 and a maxWidth of 1920, "ab cd" fills up at the space; 'c' would
                // make 2560, so the lines are [0, 2) and [3, 5).
                if (maxWidth > 0 && i > begin && width + advances[i] > maxWidth && cps[i] != U' ') break;
                if (cps[i] == U' ') lastSpace = i;
                width += advances[i];
            }
            if (i >= end) {
                lines.push_back({begin, end, sumAdvances(advances, begin, end)});
                break;
            }
            std::size_t cut = i, next = i;
            // A space at the very start of the line is no place to break, since it would leave an
            // empty line; the cut then falls before glyph i. Of several spaces in a row only the
            // last is dropped.
            if (lastSpace != std::string::npos && lastSpace > begin) {
                cut = lastSpace;
                next = lastSpace + 1;
            }
            lines.push_back({begin, cut, sumAdvances(advances, begin, cut)});
            begin = next;
        }
        start = end + 1;
    }
    return lines;
}

// The widest run of glyphs between spaces and line feeds, in 26.6 units.
long widestWord(const std::vector<char32_t>& cps, const std::vector<long>& advances) {
    long widest = 0, word = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        word = cps[i] == U' ' || cps[i] == U'\n' ? 0 : word + advances[i];
        widest = std::max(widest, word);
    }
    return widest;
}

} // namespace

struct TextRenderer::Face {
    FT_Face face = nullptr;
    std::string data;  // the font file; FreeType reads from it for the face's life
    // The body runs before the members are destroyed, so FreeType closes the face while `data`
    // still exists.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

TextRenderer& TextRenderer::shared() {
    static TextRenderer renderer;
    return renderer;
}

TextRenderer::TextRenderer() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) logTag("Label", "FreeType could not start: no text is drawn");
    library_ = library;
}

TextRenderer::~TextRenderer() {
    // Faces go first: FT_Done_FreeType also discards the faces of its library, and FT_Done_Face
    // must not run on them after that.
    faces_.clear();
    if (library_) FT_Done_FreeType(lib(library_));
}

std::string TextRenderer::defaultFont() { return Settings::getString(LabelTTF::kDefaultFontSetting, LabelTTF::kDefaultFont); }

TextRenderer::Face* TextRenderer::open(const std::string& fontName) {
    auto found = faces_.find(fontName);
    if (found != faces_.end()) return found->second.get();
    // The Face is on the heap and stays put when the pointer moves into the map. FreeType keeps
    // the address of the bytes in `data`, which a moved string could change.
    std::unique_ptr<Face> face(new Face);
    bool ok = library_ && FileUtils::getFileData(fontName, face->data) && !face->data.empty() &&
              FT_New_Memory_Face(lib(library_), reinterpret_cast<const FT_Byte*>(face->data.data()),
                                 static_cast<FT_Long>(face->data.size()), 0, &face->face) == 0;
    // FreeType selects a Unicode charmap by itself when the font has one. A font left with no
    // charmap cannot map code points to glyphs, so it counts as unreadable.
    if (ok && !face->face->charmap) ok = FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) == 0;
    if (!ok) face.reset();  // remembered as unreadable: not read again every frame
    return (faces_[fontName] = std::move(face)).get();
}

TextRenderer::Face* TextRenderer::face(const std::string& fontName) {
    if (Face* f = open(fontName)) return f;
    const std::string fallback = defaultFont();
    // When the font asked for is the default itself, it has just failed and is not tried a second
    // time.
    Face* f = fallback == fontName ? nullptr : open(fallback);
    if (unreadable_.insert(fontName).second) {
        if (f) logTag("Label", "font %s cannot be read; drawing with %s", fontName.c_str(), fallback.c_str());
        else logTag("Label", "font %s cannot be read, nor the default font %s: no text is drawn", fontName.c_str(),
                    fallback.c_str());
    }
    return f;
}

std::vector<char32_t> TextRenderer::decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
        // continuation byte or an impossible lead.
        const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + std::size_t(extra) >= n) {
            out.push_back(kReplacement);
            // Only one byte is skipped after an error, so decoding picks up again at the next
            // valid lead byte. The continuation bytes of a broken sequence each give a replacement
            // of their own.
            ++i;
            continue;
        }
        // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9 gives
        // 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 would decode to 0, below the 0x80 minimum for two bytes),
        // surrogates and values past the end of Unicode.
        if (!valid || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

bool TextRenderer::render(const std::string& text, const std::string& fontName, float pixelSize,
                          const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment,
                          Image& out) {
    out = Image();
    Face* f = face(fontName);
    if (!f) return false;
    FT_Face ft = f->face;
    // A size that is not finite counts as 0 and is raised to 1, since FreeType needs a real size.
    const int px = std::clamp(static_cast<int>(std::lround(std::isfinite(pixelSize) ? pixelSize : 0)), 1,
                              kMaxPixelSize);
    if (FT_Set_Pixel_Sizes(ft, 0, FT_UInt(px)) != 0) return true;  // a bitmap font without that size: no ink
    // Adding 63 before the shift rounds 26.6 up to whole pixels: 650 (10.16 pixels) becomes 11.
    const long ascender = (ft->size->metrics.ascender + 63) >> 6;
    const long lineHeight = std::max<long>((ft->size->metrics.height + 63) >> 6, 1);

    const std::vector<char32_t> cps = decodeUtf8(text);
    std::vector<long> advances(cps.size(), 0);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U'\n') continue;
        // A glyph that cannot be loaded keeps an advance of 0 and takes no room, as a line feed
        // does.
        if (FT_Load_Char(ft, cps[i], FT_LOAD_DEFAULT) == 0) advances[i] = ft->glyph->advance.x;
    }
    auto whole = [](float v) {
        // 0 stands for "no box on this side": no wrapping for the width, fit to the text for the
        // height. Limiting the value first keeps the cast in range.
        return std::isfinite(v) && v > 0 ? static_cast<long>(std::ceil(std::min(v, float(Image::kMaxDimension)))) : 0L;
    };
    const long boxW = whole(dimensions.width), boxH = whole(dimensions.height);
    const std::vector<Line> lines = breakLines(cps, advances, boxW * 64);

    long widest = 0;
    for (const Line& l : lines) widest = std::max(widest, (l.width + 63) >> 6);
    const long blockH = static_cast<long>(lines.size()) * lineHeight;
    const long W = std::min<long>(boxW > 0 ? boxW : widest, Image::kMaxDimension);
    // Empty text still lays out as one line, so blockH alone would give it a height.
    const long H = std::min<long>(boxH > 0 ? boxH : (cps.empty() ? 0 : blockH), Image::kMaxDimension);
    if (W <= 0 || H <= 0) return true;

    std::vector<std::uint8_t> alpha(std::size_t(W) * std::size_t(H), 0);
    // Negative when the block is taller than the image: 50 in 20 gives -15 centred and -30 at the
    // bottom, which cuts the first lines.
    const long top = vAlignment == VerticalTextAlignment::Top      ? 0
                     : vAlignment == VerticalTextAlignment::Center ? (H - blockH) / 2
                                                                   : H - blockH;
    bool inkCut = false;  // some glyph's ink lies more than a pixel outside the image
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const long baseline = top + static_cast<long>(li) * lineHeight + ascender;
        if (baseline - ascender >= H || baseline - ascender + lineHeight <= 0) {
            // The line lies wholly outside, so its glyphs are not loaded; any glyph but a space
            // counts as cut ink.
            for (std::size_t i = line.begin; i < line.end; ++i) inkCut = inkCut || cps[i] != U' ';
            continue;
        }
        const long lw = (line.width + 63) >> 6;
        long pen = (hAlignment == TextAlignment::Left     ? 0
                    : hAlignment == TextAlignment::Center ? (W - lw) / 2
                                                          : W - lw) * 64;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (FT_Load_Char(ft, cps[i], FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = ft->glyph;
            const FT_Bitmap& bm = g->bitmap;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
                // Rows count downward while bitmap_top counts up from the baseline, hence the
                // subtraction.
                const long x0 = (pen >> 6) + g->bitmap_left, y0 = baseline - g->bitmap_top;
                for (unsigned row = 0; row < bm.rows; ++row) {
                    const long y = y0 + long(row);
                    const unsigned char* src = bm.buffer + long(row) * bm.pitch;
                    for (unsigned col = 0; col < bm.width; ++col) {
                        const long x = x0 + long(col);
                        if (y < 0 || y >= H || x < 0 || x >= W) {
                            // A pixel's fringe just past the edge is no cut a reader sees.
                            inkCut = inkCut || (src[col] != 0 && (y < -1 || y > H || x < -1 || x > W));
                            continue;
                        }
                        std::uint8_t& dst = alpha[std::size_t(y) * std::size_t(W) + std::size_t(x)];
                        // Overlapping glyphs keep the stronger coverage; a plain store would let
                        // one glyph's empty margin erase its neighbour's ink.
                        dst = std::max(dst, src[col]);
                    }
                }
            }
            // Uses the advances measured earlier, so the drawn line agrees with the width it was
            // broken and aligned by.
            pen += advances[i];
        }
    }
    if (misfitObserver_ && boxW > 0) {
        const long word = (widestWord(cps, advances) + 63) >> 6;
        if (word > boxW || inkCut) misfitObserver_({text, fontName, px, boxW, boxH, word, inkCut});
    }
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    // White with premultiplied alpha has all four channels equal to the coverage.
    for (std::size_t i = 0; i < alpha.size(); ++i) std::fill_n(&rgba[i * 4], 4, alpha[i]);
    out.initWithRgba(unsigned(W), unsigned(H), std::move(rgba), Image::Alpha::Premultiplied);
    return true;
}

} // namespace platform
