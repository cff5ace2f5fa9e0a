/*
 * Turns a text manifest into painted PNG images. parseManifest checks the text into a list of
 * atlases with their frames; from there generateFromManifest packs and paints each atlas into one
 * sheet with a JSON description, while generatePicturesFromManifest writes each frame as a picture
 * of its own. Both paint through paintFrame, which picks a painter by the frame's look. Manifest
 * sizes are in points and the images have kHdScale pixels a point. Words and suit signs need a
 * TextPainter that has been opened on a font; the painters also take null for it and then leave
 * the text out.
 */
#include "AtlasGenerator.h"

#include "platform/FileUtils.h"

#include <json/json.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <set>
#include <sstream>

namespace artgen {

namespace {

constexpr unsigned kMaxFramePoints = 4096;
constexpr unsigned kHdScale = 2;
constexpr unsigned kPadding = 2;

// Reads "WxH" in whole points, both from 1 to kMaxFramePoints. A second 'x' lands in the height
// and fails as a non-digit. On false, w may already be set, so callers must drop the result.
bool parseSize(const std::string& s, unsigned& w, unsigned& h) {
    const auto x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    auto number = [](const std::string& t, unsigned& v) {
        // The length limit comes before stoul so that a long run of digits cannot make it throw.
        if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        v = static_cast<unsigned>(std::stoul(t));
        return v > 0 && v <= kMaxFramePoints;
    };
    return number(s.substr(0, x), w) && number(s.substr(x + 1), h);
}

// "@X,Y" or "@X,Y/SWxSH" in whole points.
bool parsePlace(const std::string& s, FrameSpec& f) {
    const auto slash = s.find('/');
    const std::string at = s.substr(0, slash);
    const auto comma = at.find(',');
    // The shortest valid form is "@0,0", four characters. Zero is allowed here, unlike in a size.
    if (at.size() < 4 || at[0] != '@' || comma == std::string::npos) return false;
    auto number = [](const std::string& t, unsigned& v) {
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        v = static_cast<unsigned>(std::stoul(t));
        return true;
    };
    if (!number(at.substr(1, comma - 1), f.x) || !number(at.substr(comma + 1), f.y)) return false;
    // Without a "/WxH" part the source size keeps the value FrameSpec starts with.
    return slash == std::string::npos || parseSize(s.substr(slash + 1), f.sourceWidth, f.sourceHeight);
}

// This list must agree with the branches of paintFrame: a look added only here would pass the
// manifest and then be painted as a plain box or button.
bool knownLook(const std::string& look) {
    static const std::set<std::string> looks = {
        "title", "felt", "wood", "face:clubs", "face:diamonds", "face:hearts", "face:spades", "joker", "back",
        "ink",   "turned", "rows", "coin", "arrow:up", "arrow:down", "arrow:left", "arrow:right"};
    return looks.count(look) != 0;
}

// Takes "#RRGGBB" or "#RRGGBBAA" and packs it as 0xRRGGBBAA. Without alpha digits the colour is
// opaque: "#ff8000" reads as 0x00ff8000 and becomes 0xff8000ff.
bool parseColor(const std::string& s, std::uint32_t& rgba) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
    rgba = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    if (s.size() == 7) rgba = (rgba << 8) | 0xff;
    return true;
}

// Gives an empty string for a name that ends with a separator, such as "cards/"; parseManifest
// uses that to refuse it.
std::string lastComponent(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Splits a colour packed as 0xRRGGBBAA, the order used throughout this code. The parts are wide
// unsigned values so that the arithmetic on them does not overflow a byte.
struct Rgba {
    unsigned r, g, b, a;
    explicit Rgba(std::uint32_t v) : r(v >> 24), g((v >> 16) & 0xff), b((v >> 8) & 0xff), a(v & 0xff) {}
};

// Replaces the pixels, alpha included, instead of laying the colour over them, so a translucent
// colour keeps its own alpha whatever was there. Anything beyond the right or bottom edge of the
// image is cut off.
void fillRect(platform::Image& img, unsigned x0, unsigned y0, unsigned w, unsigned h, std::uint32_t rgba) {
    const Rgba c(rgba);
    auto& px = img.pixels();
    for (unsigned y = y0; y < y0 + h && y < img.height(); ++y) {
        for (unsigned x = x0; x < x0 + w && x < img.width(); ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * img.width() + x) * 4];
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = static_cast<std::uint8_t>(c.a);
        }
    }
}

// Works on red, green and blue and leaves alpha alone. Percentages over 100 brighten, capped at
// 255.
std::uint32_t scaled(std::uint32_t rgba, unsigned percent) {
    const Rgba c(rgba);
    auto part = [percent](unsigned v) { return std::min(255u, v * percent / 100); };
    return (part(c.r) << 24) | (part(c.g) << 16) | (part(c.b) << 8) | c.a;
}

// Takes 60 percent of the colour and raises alpha to at least 0xc0, so the border of a translucent
// box still shows: 0x64646480 gives 0x3c3c3cc0.
std::uint32_t darker(std::uint32_t rgba) {
    const Rgba c(rgba);
    return (scaled(rgba, 60) & 0xffffff00u) | std::max(c.a, 0xc0u);
}

// The weights add up to 1000, so the limit is a brightness of 140 out of 255. Pure green scores
// 149685 and counts as light; pure red scores 76245 and counts as dark.
bool isLight(std::uint32_t rgba) {
    const Rgba c(rgba);
    return c.r * 299 + c.g * 587 + c.b * 114 > 140000;
}

// The ink that reads on a fill.
std::uint32_t inkOn(std::uint32_t fill) { return isLight(fill) ? 0x202020ffu : 0xf8f8f8ffu; }

// Does not check the position: x and y must lie inside the image. blend checks before calling,
// while turnHalf relies on its box being inside.
std::uint8_t* pixel(platform::Image& img, unsigned x, unsigned y) {
    return &img.pixels()[(static_cast<std::size_t>(y) * img.width() + x) * 4];
}

// Lays `cover` (0 to 255) of the colour over the pixel.
void blend(platform::Image& img, long x, long y, std::uint32_t rgba, unsigned cover) {
    // Coordinates are signed because glyphs may start left of or above the image; such pixels are
    // dropped here, before the cast to unsigned.
    if (x < 0 || y < 0 || x >= long(img.width()) || y >= long(img.height()) || cover == 0) return;
    const Rgba ink(rgba);
    // The colour's own alpha weakens the cover. An opaque pixel stays opaque, since cover + (255 -
    // cover) is 255.
    cover = cover * ink.a / 255;
    std::uint8_t* p = pixel(img, unsigned(x), unsigned(y));
    p[0] = static_cast<std::uint8_t>((ink.r * cover + p[0] * (255 - cover)) / 255);
    p[1] = static_cast<std::uint8_t>((ink.g * cover + p[1] * (255 - cover)) / 255);
    p[2] = static_cast<std::uint8_t>((ink.b * cover + p[2] * (255 - cover)) / 255);
    p[3] = static_cast<std::uint8_t>(cover + p[3] * (255 - cover) / 255);
}

// A shape given by `inside(u, v)` over the box, u and v from 0 to 1, smoothed
// at its edge by 4 x 4 samples a pixel.
template <typename Inside>
void fillShape(platform::Image& img, const Placement& box, std::uint32_t rgba, Inside inside) {
    for (unsigned y = 0; y < box.h; ++y)
        for (unsigned x = 0; x < box.w; ++x) {
            unsigned hits = 0;
            for (unsigned sy = 0; sy < 4; ++sy)
                for (unsigned sx = 0; sx < 4; ++sx)
                    hits += inside((x + (sx + 0.5) / 4) / box.w, (y + (sy + 0.5) / 4) / box.h);
            // All 16 samples inside give a cover of 255, 8 give 127, and none leaves the pixel as
            // it was.
            blend(img, long(box.x + x), long(box.y + y), rgba, hits * 255 / 16);
        }
}

// A part of a box, by fractions of its width and height.
Placement part(const Placement& p, double left, double top, double right, double bottom) {
    // Both edges are rounded, not the edge and the size, so two parts that share a fraction meet
    // without a gap or overlap. In a box 100 wide, 0.04 to 0.32 gives x 4 and width 28. A part is
    // at least one pixel each way, so later divisions by its size hold.
    const auto x0 = unsigned(std::lround(p.w * left)), y0 = unsigned(std::lround(p.h * top));
    const auto x1 = unsigned(std::lround(p.w * right)), y1 = unsigned(std::lround(p.h * bottom));
    return {p.x + x0, p.y + y0, std::max(1u, x1 - x0), std::max(1u, y1 - y0)};
}

// Turns a part of the image half a turn, in place.
void turnHalf(platform::Image& img, const Placement& p) {
    // Swaps each pixel with the one opposite through the centre, so going over half the rows is
    // enough; going over all of them would turn the picture back.
    for (unsigned y = 0; y < (p.h + 1) / 2; ++y)
        for (unsigned x = 0; x < p.w; ++x) {
            const unsigned ty = p.h - 1 - y, tx = p.w - 1 - x;
            // With an odd height the middle row is its own partner and must stop at its centre. In
            // a row of 4, x 0 swaps with 3 and 1 with 2; going on to x 2 would undo the second
            // swap.
            if (y == ty && x >= tx) break;
            std::uint8_t* a = pixel(img, p.x + x, p.y + y);
            std::uint8_t* b = pixel(img, p.x + tx, p.y + ty);
            for (int i = 0; i < 4; ++i) std::swap(a[i], b[i]);
        }
}

// A small repeatable jitter for the textures.
int jitter(unsigned x, unsigned y, int spread) {
    // A hash of the position instead of a random generator, so the same frame gets the same
    // texture in every run. The unsigned products wrap by design. For a spread of 6 the remainder
    // is 0 to 12, and the result -6 to 6.
    std::uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h >> 16) % unsigned(2 * spread + 1)) - spread;
}

// Adds d to red, green and blue, clamped so that a bright channel stays at 255 instead of wrapping
// round to dark.
std::uint32_t shifted(std::uint32_t rgba, int d) {
    const Rgba c(rgba);
    auto ch = [d](unsigned v) { return std::uint32_t(std::clamp(int(v) + d, 0, 255)); };
    return (ch(c.r) << 24) | (ch(c.g) << 16) | (ch(c.b) << 8) | c.a;
}

// Each pixel of the box from `color(x, y)` (pixels within the box).
template <typename Color> void paintEach(platform::Image& img, const Placement& p, Color color) {
    // Goes through fillRect, so the painted pixels replace what lies below, alpha included.
    for (unsigned y = 0; y < p.h; ++y)
        for (unsigned x = 0; x < p.w; ++x) fillRect(img, p.x + x, p.y + y, 1, 1, color(x, y));
}

// Any other name gives the spade; the looks that pass parseManifest name just the four suits.
const char* suitGlyph(const std::string& suit) {
    if (suit == "clubs") return "\u2663";
    if (suit == "diamonds") return "\u2666";
    if (suit == "hearts") return "\u2665";
    return "\u2660";
}

constexpr std::uint32_t kCardWhite = 0xfcfcf8ffu, kCardRed = 0xd01c1cffu, kCardBlack = 0x181818ffu;

// A card's white face: rounded corners, a grey edge.
void paintCardBlank(platform::Image& image, const Placement& p, std::uint32_t face) {
    const double r = 0.12;  // corner radius, of the width
    // Multiplying a fraction of the width by this ratio gives the fraction of the height with the
    // same pixel length, which keeps corners round. On a 140 x 200 card the radius is 0.12 * 140 =
    // 16.8 pixels across and 0.084 * 200 = 16.8 down.
    const double ratio = double(p.w) / p.h;
    auto inside = [&](double u, double v, double inset) {
        const double ru = r, rv = r * ratio;
        // Finds the nearest point of the rectangle spanned by the four corner centres. Along a
        // straight side one of the two distances is zero, so the circle test below rounds just the
        // corners.
        const double cu = std::clamp(u, ru + inset, 1 - ru - inset), cv = std::clamp(v, rv + inset * ratio, 1 - rv - inset * ratio);
        const double du = (u - cu) / ru, dv = (v - cv) / rv;
        return du * du + dv * dv <= 1.0;
    };
    fillShape(image, p, 0x909090ffu, [&](double u, double v) { return inside(u, v, 0); });
    // The face is painted over the grey shape, drawn in by 1.5 pixels on every side; what stays
    // uncovered is the edge.
    const double edge = 1.5 / p.w;
    fillShape(image, p, face, [&](double u, double v) {
        return u > edge && u < 1 - edge && v > edge * ratio && v < 1 - edge * ratio && inside(u, v, edge);
    });
}

void paintFace(platform::Image& image, const Placement& p, const std::string& suit, TextPainter* text) {
    paintCardBlank(image, p, kCardWhite);
    if (!text) return;
    const std::uint32_t ink = suit == "hearts" || suit == "diamonds" ? kCardRed : kCardBlack;
    const char* pip = suitGlyph(suit);
    // The index's pip under the rank (the rank is a frame of its own), the
    // same turned at the opposite corner, and the large pip in the middle.
    const Placement corner = part(p, 0.04, 0.23, 0.32, 0.39);
    text->drawCentered(image, corner, pip, ink, 200, 95);
    const Placement turned = part(p, 0.68, 0.61, 0.96, 0.77);
    text->drawCentered(image, turned, pip, ink, 200, 95);
    // The turn has to come before the large pip is drawn. That pip's box reaches into this one
    // (0.68 to 0.78 across, 0.61 to 0.7 down), and ink there would be turned as well.
    turnHalf(image, turned);
    text->drawCentered(image, part(p, 0.22, 0.3, 0.78, 0.7), pip, ink, 400, 90);
}

void paintJoker(platform::Image& image, const Placement& p, TextPainter* text) {
    paintCardBlank(image, p, 0xf8eab0ffu);
    if (!text) return;
    text->drawCentered(image, part(p, 0.2, 0.14, 0.8, 0.52), "\u2605", 0xc02080ffu, 400, 90);
    text->drawCentered(image, part(p, 0.08, 0.56, 0.92, 0.76), "JOKER", 0x6a1a8affu, 200, 90);
}

void paintBack(platform::Image& image, const Placement& p, std::uint32_t color) {
    paintCardBlank(image, p, kCardWhite);
    // The pattern replaces the middle of the card and leaves a white margin around it.
    const Placement inner = part(p, 0.1, 0.08, 0.9, 0.92);
    const std::uint32_t light = shifted(color, 40);
    const unsigned cell = std::max(4u, p.w / 7);
    paintEach(image, inner, [&](unsigned x, unsigned y) {
        // Two sets of diagonals, two pixels thick and `cell` pixels apart, cross into a lattice.
        // Adding inner.h before taking y away keeps the unsigned value from dropping below zero.
        const unsigned a = (x + y) % cell, b = (x + inner.h - y) % cell;
        return a < 2 || b < 2 ? light : color;
    });
}

void paintArrow(platform::Image& image, const Placement& p, std::uint32_t color, const std::string& way) {
    // Drawn pointing down, then turned: u across, v along the arrow.
    auto down = [](double u, double v) {
        // The head is as wide as the box at v = 0.5 and narrows to a point at v = 1.
        if (v >= 0.5) return std::fabs(u - 0.5) <= (1.0 - v);        // the head
        return v >= 0.04 && std::fabs(u - 0.5) <= 0.17;                // the shaft
    };
    // Turns the sample point instead of the shape. For "left" the tip, v = 1 in down(), falls at u
    // = 0; for "right" at u = 1. Any other word points down.
    auto along = [&way, down](double u, double v) {
        if (way == "up") return down(u, 1 - v);
        if (way == "left") return down(v, 1 - u);
        if (way == "right") return down(v, u);
        return down(u, v);
    };
    // A dark outline under the colour, so the arrow stands out on any ground.
    const double o = 0.07;
    // The outline is the arrow joined with four copies of itself, moved by o to each side.
    fillShape(image, p, 0x301000ffu, [&](double u, double v) {
        return along(u, v) || along(u - o, v) || along(u + o, v) || along(u, v - o) || along(u, v + o);
    });
    fillShape(image, p, color, [&](double u, double v) {
        // With o = 0.07 the scale is 0.86, so u from 0.07 to 0.93 maps back to 0 to 1. The extra
        // bounds cut off samples outside that range, where the shape function could still answer
        // true.
        const double s = 1 - 2 * o;  // shrunk into the outline
        return along((u - o) / s, (v - o) / s) && u > o && v > o && u < 1 - o && v < 1 - o;
    });
}

void paintCoin(platform::Image& image, const Placement& p, std::uint32_t color) {
    // The radius is a fraction of the box, so a box that is not square gives an oval. The larger
    // disc goes first and shows as a rim around the smaller one.
    auto disc = [](double r) {
        return [r](double u, double v) { return (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= r * r; };
    };
    fillShape(image, p, darker(color), disc(0.5));
    fillShape(image, p, color, disc(0.4));
}

// A plain box: its colour inside a darker border. A clear colour leaves the
// frame empty, border and all (an animation's blank frame).
void paintPlainBox(platform::Image& image, const Placement& p, std::uint32_t color) {
    if (Rgba(color).a == 0) return;
    // At most a quarter of either side, so taking the border off twice cannot drop below zero. A
    // box 3 pixels wide gets no border and is filled with the plain colour.
    const unsigned border = std::min({kHdScale, p.w / 4, p.h / 4});
    fillRect(image, p.x, p.y, p.w, p.h, darker(color));
    fillRect(image, p.x + border, p.y + border, p.w - 2 * border, p.h - 2 * border, color);
}

// A button: a box with a lighter top edge, its caption in the middle.
void paintButton(platform::Image& image, const Placement& p, std::uint32_t color, const std::string& caption,
                 TextPainter* text) {
    paintPlainBox(image, p, color);
    // Must stay the same sum as in paintPlainBox, or the light strip would cover the border or
    // leave a gap below it.
    const unsigned border = std::min({kHdScale, p.w / 4, p.h / 4});
    // With the usual border of 2 the strip appears on boxes more than 16 pixels high.
    if (p.h > 8 * border) fillRect(image, p.x + border, p.y + border, p.w - 2 * border, border, shifted(color, 50));
    if (text && !caption.empty()) text->drawCentered(image, p, caption, inkOn(color), 48, 50);
}

// The frame as its look has it.
void paintFrame(platform::Image& image, const Placement& p, const FrameSpec& f, TextPainter* text) {
    // Looks are tried one by one, and a frame without a look falls through to the end, where its
    // caption decides between a button and a plain box. The colour is worked out first but has no
    // effect on faces and jokers.
    const std::uint32_t color = frameColor(f);
    const std::string& look = f.look;
    if (look.rfind("face:", 0) == 0) return paintFace(image, p, look.substr(5), text);
    if (look == "joker") return paintJoker(image, p, text);
    if (look == "back") return paintBack(image, p, color);
    if (look.rfind("arrow:", 0) == 0) return paintArrow(image, p, color, look.substr(6));
    if (look == "coin") return paintCoin(image, p, color);
    if (look == "ink" || look == "turned") {
        // The caption is painted in the frame's colour with no ground behind it, so the rest of
        // the frame stays clear.
        if (text) text->drawCentered(image, p, f.caption, color, 400, 92);
        if (look == "turned") turnHalf(image, p);
        return;
    }
    if (look == "felt") {
        return paintEach(image, p, [&](unsigned x, unsigned y) { return shifted(color, jitter(x, y, 6)); });
    }
    if (look == "wood") {
        return paintEach(image, p, [&](unsigned x, unsigned y) {
            // The sine changes quickly with y and slowly with x, which draws the grain as long
            // streaks across. The jitter takes x / 7, so a fleck is seven pixels long. Together
            // they shift a channel by at most 15.
            const double grain = std::sin(y * 0.55 + std::sin(x * 0.013 + y * 0.07) * 2.5);
            return shifted(color, int(grain * 12) + jitter(x / 7, y, 3));
        });
    }
    if (look == "rows") {
        // A line of the caption per band, "|" between them, each band as
        // high as the others.
        paintPlainBox(image, p, color);
        std::vector<std::string> lines;
        // Empty pieces are kept, so "A||B" gives three bands with the middle one blank. There is
        // at least one piece, even for an empty caption, so the division by n below holds.
        for (std::size_t at = 0, bar;; at = bar + 1) {
            bar = f.caption.find('|', at);
            lines.push_back(f.caption.substr(at, bar == std::string::npos ? bar : bar - at));
            if (bar == std::string::npos) break;
        }
        const auto n = static_cast<unsigned>(lines.size());
        for (unsigned i = 0; text && i < n; ++i) {
            // The top is worked out from the full height each time, so rounding does not add up:
            // 100 pixels in 3 bands start at 0, 33 and 66.
            const Placement band{p.x, p.y + p.h * i / n, p.w, p.h / n};
            text->drawCentered(image, band, lines[i], inkOn(color), 32, 45);
        }
        return;
    }
    if (look == "title") {
        paintPlainBox(image, p, color);
        if (text && !f.caption.empty()) {
            // The caption stays near the top, in a band of at most 44 pixels. A frame 200 high
            // puts that band 10 pixels down.
            const unsigned band = std::min(p.h, 44u);
            text->drawCentered(image, {p.x, p.y + std::min(10u, p.h / 8), p.w, band}, f.caption, inkOn(color), 40, 60);
        }
        return;
    }
    if (f.caption.empty()) return paintPlainBox(image, p, color);
    paintButton(image, p, color, f.caption, text);
}

Json::Value sizeObject(unsigned w, unsigned h) {
    Json::Value v(Json::objectValue);
    v["w"] = w;
    v["h"] = h;
    return v;
}

} // namespace

// On any failure `out` is left empty and `error` says why, with the line number where one line is
// to blame. Text without any atlas line or frame passes and gives an empty list.
bool parseManifest(const std::string& text, std::vector<AtlasSpec>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    std::set<std::string> atlasNames, frameNames;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // '#' starts a comment only as the first thing on a line; further on it starts a colour.
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& why) {
            error = "manifest line " + std::to_string(lineNo) + ": " + why;
            out.clear();
            return false;
        };
        if (w[0] == "atlas") {
            if (w.size() != 2) return bad("expected 'atlas <Name>'");
            // The name becomes part of the output file names in generateFromManifest, so
            // separators and dots are refused: "../x" fails here.
            if (w[1].find_first_of("/\\.") != std::string::npos) return bad("atlas name must be a plain base name");
            if (!atlasNames.insert(w[1]).second) return bad("atlas " + w[1] + " listed twice");
            out.push_back({w[1], {}});
            // Frame names must be unique within one atlas; two atlases may use the same name.
            frameNames.clear();
            continue;
        }
        if (out.empty()) return bad("frame before the first 'atlas' line");
        FrameSpec f;
        const auto quote = line.find('"');
        if (quote != std::string::npos) {
            // The caption runs from the first quote to the last one on the line, so quotes inside
            // it are kept as text. After the closing quote only blanks may follow, including the
            // '\r' of a CRLF file.
            const auto last = line.find_last_of('"');
            if (last == quote || line.find_first_not_of(" \t\r", last + 1) != std::string::npos) {
                return bad("a caption is written \"WORDS\" at the end of its line");
            }
            f.caption = line.substr(quote + 1, last - quote - 1);
            if (f.caption.empty()) return bad("empty caption");
            // The first split also cut the caption at its spaces, so the words are taken again
            // from the part before the quote.
            w.clear();
            std::istringstream before(line.substr(0, quote));
            for (std::string word; before >> word;) w.push_back(word);
        }
        const char* usage = "expected '<folder/frame> <W>x<H> [#RRGGBB[AA]] [@X,Y[/WxH]] [~look] [\"caption\"]'";
        if (w.size() < 2 || w.size() > 5) return bad(usage);
        f.name = w[0];
        // The extension is added when the frame is written, as in f.name + ".png".
        if (f.name.find('.') != std::string::npos) return bad("frame names carry no extension: " + f.name);
        if (lastComponent(f.name).empty()) return bad("frame name ends with a separator: " + f.name);
        if (!frameNames.insert(f.name).second) return bad("frame " + f.name + " listed twice");
        if (!parseSize(w[1], f.width, f.height)) {
            return bad("bad size '" + w[1] + "' (points, 1 to " + std::to_string(kMaxFramePoints) + ")");
        }
        for (std::size_t i = 2; i < w.size(); ++i) {
            // The conditions fix the order as colour, placement, look, each at most once. A
            // repeated or misplaced word fails its own branch and reaches the usage message
            // further down.
            if (w[i][0] == '@' && !f.placed && f.look.empty()) {
                if (!parsePlace(w[i], f)) return bad("bad placement '" + w[i] + "' (expected @X,Y or @X,Y/WxH)");
                // The frame has to lie within its source: a frame 100 wide at X 300 ends at 400
                // and is refused for a source 320 wide.
                if (f.x + f.width > f.sourceWidth || f.y + f.height > f.sourceHeight) {
                    return bad("placement '" + w[i] + "' puts " + f.name + " outside its " +
                               std::to_string(f.sourceWidth) + " x " + std::to_string(f.sourceHeight) + " source");
                }
                f.placed = true;
            } else if (w[i][0] == '#' && !f.hasColor && !f.placed && f.look.empty()) {
                if (!parseColor(w[i], f.rgba)) return bad("bad colour '" + w[i] + "'");
                f.hasColor = true;
            } else if (w[i][0] == '~' && f.look.empty()) {
                f.look = w[i].substr(1);
                // A bare "~" is refused here too. That matters because an empty look is how the
                // conditions above tell that none was given yet.
                if (!knownLook(f.look)) return bad("unknown look '" + w[i] + "'");
            } else if (w[i][0] == '#' || w[i][0] == '@' || w[i][0] == '~') {
                return bad(usage);
            } else {
                return bad("bad colour '" + w[i] + "'");
            }
        }
        out.back().frames.push_back(f);
    }
    // A last atlas without frames, or one followed directly by another, shows up only after the
    // whole text is read.
    for (const AtlasSpec& a : out) {
        if (a.frames.empty()) {
            error = "atlas " + a.name + " has no frames";
            out.clear();
            return false;
        }
    }
    return true;
}

// Sets the frames on shelves, left to right and top to bottom. places[i] belongs to frames[i]
// whatever order they were packed in, which renderAtlas relies on. On false, `out` already holds
// the oversized layout and must not be used.
bool packAtlas(const AtlasSpec& atlas, unsigned scale, unsigned padding, PackedAtlas& out, std::string& error) {
    const std::size_t n = atlas.frames.size();
    out = PackedAtlas{};
    out.places.resize(n);
    double area = 0;
    unsigned widest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out.places[i].w = atlas.frames[i].width * scale;
        out.places[i].h = atlas.frames[i].height * scale;
        // The padding is counted with every frame, so the estimated width allows for the gaps.
        area += double(out.places[i].w + padding) * (out.places[i].h + padding);
        widest = std::max(widest, out.places[i].w);
    }
    // Roughly square, a multiple of 64 wide, never narrower than the widest frame.
    unsigned width = static_cast<unsigned>(std::ceil(std::sqrt(area) * 1.1 / 64.0)) * 64;
    // One very wide frame overrides the rounding, and the width is then not a multiple of 64. This
    // also ensures that any frame fits on a fresh shelf.
    width = std::max(width, widest + 2 * padding);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps frames of like height together, so little room is lost on a shelf. The
    // stable sort leaves equal heights in manifest order, so the same manifest gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return out.places[a].h > out.places[b].h;
    });
    // Two frames of 20 x 20 points at scale 2 and padding 2 are 40 x 40 pixels. Their padded area
    // of 3528 gives a width of 128; they land at x 2 and 44, both at y 2, and the sheet is 44
    // high.
    unsigned x = padding, y = padding, shelf = 0;
    for (std::size_t i : order) {
        Placement& p = out.places[i];
        if (x + p.w + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.w + padding;
        shelf = std::max(shelf, p.h);
    }
    out.width = width;
    out.height = y + shelf + padding;
    if (out.width > platform::Image::kMaxDimension || out.height > platform::Image::kMaxDimension) {
        error = "atlas " + atlas.name + " does not fit in " + std::to_string(platform::Image::kMaxDimension) +
                " x " + std::to_string(platform::Image::kMaxDimension) + " pixels";
        return false;
    }
    return true;
}

std::uint32_t frameColor(const FrameSpec& frame) {
    // A colour from the manifest wins, even a fully clear one. Otherwise the colour depends on the
    // name alone, so a frame keeps it from run to run.
    if (frame.hasColor) return frame.rgba;
    // FNV-1a of the name picks a hue; saturation and value stay moderate so
    // that the name stays readable.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : frame.name) h = (h ^ c) * 16777619u;
    // The hue runs from 0 to just under 6, one unit for each sixth of the colour circle. A hash
    // remainder of 90 gives 1.5, case 1, with green full and red half way. Value and saturation
    // use higher bits of the hash, so that they vary apart from the hue.
    const double hue = (h % 360) / 60.0;
    const double v = 0.55 + ((h >> 9) % 30) / 100.0, s = 0.45 + ((h >> 17) % 30) / 100.0;
    const double c = v * s, xx = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c; g = xx; break;
        case 1: r = xx; g = c; break;
        case 2: g = c; b = xx; break;
        case 3: g = xx; b = c; break;
        case 4: r = xx; b = c; break;
        default: r = c; b = xx; break;
    }
    auto byte = [m](double u) { return static_cast<std::uint32_t>(std::lround((u + m) * 255)); };
    return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | 0xff;
}

bool renderAtlas(const AtlasSpec& atlas, TextPainter* text, GeneratedAtlas& out, std::string& error) {
    PackedAtlas packed;
    // Packing comes first because the image is created at the size it finds.
    if (!packAtlas(atlas, kHdScale, kPadding, packed, error)) return false;
    // All zero bytes are clear pixels, so the padding between frames stays transparent.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(packed.width) * packed.height * 4, 0);
    if (!out.image.initWithRgba(packed.width, packed.height, std::move(clear))) {
        error = out.image.error();
        return false;
    }
    Json::Value frames(Json::arrayValue);
    for (std::size_t i = 0; i < atlas.frames.size(); ++i) {
        const FrameSpec& f = atlas.frames[i];
        const Placement& p = packed.places[i];
        paintFrame(out.image, p, f, text);
        Json::Value frame(Json::objectValue);
        frame["filename"] = f.name + ".png";
        Json::Value rect = sizeObject(p.w, p.h);
        rect["x"] = p.x;
        rect["y"] = p.y;
        frame["frame"] = rect;
        frame["rotated"] = false;
        // A placed frame is written as cut out of its source (the whole design
        // unless it names another), so that an object at (0, 0) draws it where
        // the design has it, and a card's corner sits at its corner.
        frame["trimmed"] = f.placed;
        // A 100 x 50 frame with "@10,20/320x480" is written with x 20, y 40, w 200, h 100 in a
        // source of 640 x 960. A frame without a placement is its own source.
        Json::Value source = sizeObject(p.w, p.h);
        source["x"] = f.placed ? f.x * kHdScale : 0;
        source["y"] = f.placed ? f.y * kHdScale : 0;
        frame["spriteSourceSize"] = source;
        frame["sourceSize"] = f.placed ? sizeObject(f.sourceWidth * kHdScale, f.sourceHeight * kHdScale)
                                       : sizeObject(p.w, p.h);
        frames.append(frame);
    }
    Json::Value root(Json::objectValue);
    root["frames"] = frames;
    Json::Value meta(Json::objectValue);
    // Must match the file name generateFromManifest saves the sheet under, or the description
    // would point at a missing image.
    meta["image"] = atlas.name + "-hd.png";
    meta["format"] = "RGBA8888";
    meta["size"] = sizeObject(packed.width, packed.height);
    meta["scale"] = "1";
    root["meta"] = meta;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    out.json = Json::writeString(writer, root) + "\n";
    return true;
}

// Reads and parses the manifest file and opens the font; false (said why) on the first failure.
static bool openManifest(const std::string& manifestPath, const std::string& fontPath, std::vector<AtlasSpec>& atlases,
                         TextPainter& painter, std::string& error) {
    std::string text;
    if (!platform::FileUtils::readDiskFile(manifestPath, text)) {
        error = "cannot read " + manifestPath;
        return false;
    }
    if (!parseManifest(text, atlases, error)) {
        // The file's path goes in front of the parser's message, which already carries the line
        // number.
        error = manifestPath + ": " + error;
        return false;
    }
    return painter.open(fontPath, error);
}

bool generateFromManifest(const std::string& manifestPath, const std::string& fontPath, const std::string& outDir,
                          std::string& error) {
    std::vector<AtlasSpec> atlases;
    TextPainter painter;
    // The manifest and font are checked before anything is written, so a bad one leaves the output
    // folder untouched.
    if (!openManifest(manifestPath, fontPath, atlases, painter, error)) return false;
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, saving the image below fails
    // and is reported.
    std::filesystem::create_directories(outDir, ec);
    for (const AtlasSpec& atlas : atlases) {
        GeneratedAtlas g;
        // Work stops at the first failure, and atlases already written stay on disk.
        if (!renderAtlas(atlas, &painter, g, error)) return false;
        const std::string base = outDir + "/" + atlas.name + "-hd";
        if (!g.image.savePngFile(base + ".png")) {
            error = "cannot write " + base + ".png";
            return false;
        }
        if (!platform::FileUtils::writeDiskFile(base + ".json", g.json)) {
            error = "cannot write " + base + ".json";
            return false;
        }
    }
    return true;
}

bool renderPicture(const FrameSpec& frame, TextPainter* text, platform::Image& out, std::string& error) {
    // A picture is the frame alone, so its placement and source size play no part here.
    const Placement whole{0, 0, frame.width * kHdScale, frame.height * kHdScale};
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(whole.w) * whole.h * 4, 0);
    if (!out.initWithRgba(whole.w, whole.h, std::move(clear))) {
        error = frame.name + ": " + out.error();
        return false;
    }
    paintFrame(out, whole, frame, text);
    return true;
}

bool generatePicturesFromManifest(const std::string& manifestPath, const std::string& fontPath,
                                  const std::string& outDir, std::string& error) {
    std::vector<AtlasSpec> groups;
    TextPainter painter;
    if (!openManifest(manifestPath, fontPath, groups, painter, error)) return false;
    for (const AtlasSpec& group : groups) {
        for (const FrameSpec& frame : group.frames) {
            platform::Image image;
            if (!renderPicture(frame, &painter, image, error)) return false;
            // The frame's name may hold folders, so "cards/back" becomes cards/back-hd.png under
            // outDir; the group's name is not used. Hence the parent folder is made for each file.
            const std::filesystem::path file = std::filesystem::path(outDir) / (frame.name + "-hd.png");
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            if (!image.savePngFile(file.string())) {
                error = "cannot write " + file.string();
                return false;
            }
        }
    }
    return true;
}

namespace {

// The code points of UTF-8 text; a malformed byte stands for itself.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The first byte tells how many bytes follow, and the shifted mask keeps its payload bits:
        // 0x1f, 0x0f or 0x07. The bytes E2 99 A3 start with 2, go to 0x99 and end as 0x2663, the
        // club sign.
        const int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
        char32_t c = extra == 0 ? b : b & (0x3f >> extra);
        // A sequence cut off by the end of the text counts as malformed instead of being read past
        // the end.
        bool ok = i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            ok = (n & 0xc0) == 0x80;
            c = (c << 6) | (n & 0x3f);
        }
        // Just the first byte is used up, so the bytes after it are read afresh and a valid
        // character among them is not lost.
        if (!ok) {
            out.push_back(b);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

} // namespace

// Holds the FreeType handles that TextPainter owns. Both stay null until open() succeeds in making
// them. The pixel size is state of the face, so inkBounds measures at whatever size was set last.
struct TextPainter::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The ink's bounds in pixels at the face's current size, the pen starting
    // at 0 on a baseline at 0 (y down); false when nothing has ink.
    bool inkBounds(const std::vector<char32_t>& text, long& left, long& top, long& right, long& bottom) {
        long pen = 0;
        bool any = false;
        for (char32_t ch : text) {
            // A character that fails to load is skipped without moving the pen. drawCentered does
            // the same, so the measured and the drawn text agree.
            if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) != 0) continue;
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            if (m.width > 0 && m.height > 0) {
                // FreeType gives these metrics in 64ths of a pixel with y upwards, hence the shift
                // by 6 and the minus sign. Width and height round up: 650 / 64 is 10.2 and becomes
                // 11.
                const long l = pen + (m.horiBearingX >> 6), t = -(m.horiBearingY >> 6);
                const long r = l + ((m.width + 63) >> 6), b = t + ((m.height + 63) >> 6);
                left = any ? std::min(left, l) : l;
                top = any ? std::min(top, t) : t;
                right = any ? std::max(right, r) : r;
                bottom = any ? std::max(bottom, b) : b;
                any = true;
            }
            // A space has no ink but still moves the pen, so the advance is added outside the test
            // above.
            pen += face->glyph->advance.x >> 6;
        }
        return any;
    }
};

TextPainter::TextPainter() : impl_(new Impl) {}

// The face goes before the library that made it.
TextPainter::~TextPainter() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
    delete impl_;
}

// May be called again to change the font: the library is started once and the old face is released
// first. After a failure there is no face, and drawCentered draws nothing until a later open
// succeeds.
bool TextPainter::open(const std::string& fontPath, std::string& error) {
    if (!impl_->library && FT_Init_FreeType(&impl_->library) != 0) {
        error = "FreeType failed to start";
        return false;
    }
    if (impl_->face) FT_Done_Face(impl_->face);
    impl_->face = nullptr;
    if (FT_New_Face(impl_->library, fontPath.c_str(), 0, &impl_->face) != 0) {
        impl_->face = nullptr;
        error = "cannot open font " + fontPath;
        return false;
    }
    return true;
}

// Draws at the largest size it finds that fits the width less a margin and the given percentage of
// the height. Returns false and leaves the image alone when there is no font, no text, no ink, or
// when the text does not fit even at kMinPixels.
bool TextPainter::drawCentered(platform::Image& image, const Placement& box, const std::string& text,
                               std::uint32_t rgba, unsigned maxPixels, unsigned heightPercent) {
    FT_Face face = impl_->face;
    const std::vector<char32_t> chars = codePoints(text);
    if (!face || chars.empty()) return false;
    const long margin = std::max(2u, box.w / 16);
    const long availW = static_cast<long>(box.w) - 2 * margin;
    const long availH = static_cast<long>(box.h) * heightPercent / 100;
    constexpr unsigned kMinPixels = 7;
    unsigned size = std::min<unsigned>(maxPixels, box.h * 2);
    long left = 0, top = 0, right = 0, bottom = 0;
    while (size >= kMinPixels) {
        FT_Set_Pixel_Sizes(face, 0, size);
        if (!impl_->inkBounds(chars, left, top, right, bottom)) return false;
        const long w = right - left, h = bottom - top;
        // An ink box twice too wide at size 48 gives 24 as the next try. Ink does not grow exactly
        // with the size, so the loop measures again instead of trusting the estimate.
        if (w <= availW && h <= availH) break;
        const unsigned byW = static_cast<unsigned>(size * availW / std::max(w, 1L));
        const unsigned byH = static_cast<unsigned>(size * availH / std::max(h, 1L));
        const unsigned next = std::min(byW, byH);
        // Rounding may give the same size or a larger one; stepping down by one then makes sure
        // the loop ends.
        size = next < size ? next : size - 1;
    }
    if (size < kMinPixels) return false;

    // The ink's box centred in the box.
    const long originX = static_cast<long>(box.x) + (static_cast<long>(box.w) - (right - left)) / 2 - left;
    // `top` is negative for ink above the baseline, so subtracting it moves the baseline down. For
    // a box 40 high at y 0 with ink from -20 to 0, the baseline is 10 + 20 = 30 and the ink fills
    // 10 to 30.
    const long baseline = static_cast<long>(box.y) + (static_cast<long>(box.h) - (bottom - top)) / 2 - top;
    long pen = originX;
    for (char32_t ch : chars) {
        // The face still has the size the loop settled on, so the glyphs match the bounds just
        // measured.
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const long y = baseline - g->bitmap_top + static_cast<long>(row);
            // Ink is cut at the box, so a glyph cannot spill into a neighbouring frame of the
            // sheet.
            if (y < static_cast<long>(box.y) || y >= static_cast<long>(box.y + box.h)) continue;
            for (unsigned col = 0; col < bm.width; ++col) {
                const long x = pen + g->bitmap_left + static_cast<long>(col);
                if (x < static_cast<long>(box.x) || x >= static_cast<long>(box.x + box.w)) continue;
                // Rows of the bitmap are `pitch` bytes apart, which may be more than its width.
                // Each byte is the cover of one pixel.
                blend(image, x, y, rgba, bm.buffer[row * bm.pitch + col]);
            }
        }
        pen += g->advance.x >> 6;
    }
    return true;
}

} // namespace artgen
