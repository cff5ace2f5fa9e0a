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
constexpr unsigned kDesignWidth = 480;
constexpr unsigned kDesignHeight = 320;

bool parseSize(const std::string& s, unsigned& w, unsigned& h) {
    const auto x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    auto number = [](const std::string& t, unsigned& v) {
        if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        v = static_cast<unsigned>(std::stoul(t));
        return v > 0 && v <= kMaxFramePoints;
    };
    return number(s.substr(0, x), w) && number(s.substr(x + 1), h);
}

// "@X,Y" in whole points.
bool parsePlace(const std::string& s, unsigned& x, unsigned& y) {
    const auto comma = s.find(',');
    if (s.size() < 4 || s[0] != '@' || comma == std::string::npos) return false;
    auto number = [](const std::string& t, unsigned& v) {
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        v = static_cast<unsigned>(std::stoul(t));
        return true;
    };
    return number(s.substr(1, comma - 1), x) && number(s.substr(comma + 1), y);
}

bool parseColor(const std::string& s, std::uint32_t& rgba) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
    rgba = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    if (s.size() == 7) rgba = (rgba << 8) | 0xff;
    return true;
}

std::string lastComponent(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

struct Rgba {
    unsigned r, g, b, a;
    explicit Rgba(std::uint32_t v) : r(v >> 24), g((v >> 16) & 0xff), b((v >> 8) & 0xff), a(v & 0xff) {}
};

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

std::uint32_t darker(std::uint32_t rgba) {
    const Rgba c(rgba);
    return (std::uint32_t(c.r * 3 / 5) << 24) | (std::uint32_t(c.g * 3 / 5) << 16) |
           (std::uint32_t(c.b * 3 / 5) << 8) | std::max(c.a, 0xc0u);
}

// The frame's box at that place: its colour inside a darker border, its name on it.
void paintBox(platform::Image& image, const Placement& p, const FrameSpec& f, TextPainter* text) {
    const std::uint32_t color = frameColor(f);
    const unsigned border = std::min({kHdScale, p.w / 4, p.h / 4});
    fillRect(image, p.x, p.y, p.w, p.h, darker(color));
    fillRect(image, p.x + border, p.y + border, p.w - 2 * border, p.h - 2 * border, color);
    if (text) {
        const Rgba c(color);
        const bool light = c.r * 299 + c.g * 587 + c.b * 114 > 140000;
        text->drawCentered(image, p, lastComponent(f.name), light ? 0x202020ffu : 0xf8f8f8ffu, 48);
    }
}

Json::Value sizeObject(unsigned w, unsigned h) {
    Json::Value v(Json::objectValue);
    v["w"] = w;
    v["h"] = h;
    return v;
}

} // namespace

bool parseManifest(const std::string& text, std::vector<AtlasSpec>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    std::set<std::string> atlasNames, frameNames;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& why) {
            error = "manifest line " + std::to_string(lineNo) + ": " + why;
            out.clear();
            return false;
        };
        if (w[0] == "atlas") {
            if (w.size() != 2) return bad("expected 'atlas <Name>'");
            if (w[1].find_first_of("/\\.") != std::string::npos) return bad("atlas name must be a plain base name");
            if (!atlasNames.insert(w[1]).second) return bad("atlas " + w[1] + " listed twice");
            out.push_back({w[1], {}});
            frameNames.clear();
            continue;
        }
        if (out.empty()) return bad("frame before the first 'atlas' line");
        if (w.size() < 2 || w.size() > 4) return bad("expected '<folder/frame> <W>x<H> [#RRGGBB[AA]] [@X,Y]'");
        FrameSpec f;
        f.name = w[0];
        if (f.name.find('.') != std::string::npos) return bad("frame names carry no extension: " + f.name);
        if (lastComponent(f.name).empty()) return bad("frame name ends with a separator: " + f.name);
        if (!frameNames.insert(f.name).second) return bad("frame " + f.name + " listed twice");
        if (!parseSize(w[1], f.width, f.height)) {
            return bad("bad size '" + w[1] + "' (points, 1 to " + std::to_string(kMaxFramePoints) + ")");
        }
        for (std::size_t i = 2; i < w.size(); ++i) {
            if (w[i][0] == '@' && !f.placed) {
                if (!parsePlace(w[i], f.x, f.y)) return bad("bad placement '" + w[i] + "' (expected @X,Y)");
                if (f.x + f.width > kDesignWidth || f.y + f.height > kDesignHeight) {
                    return bad("placement '" + w[i] + "' puts " + f.name + " outside the 480 x 320 design");
                }
                f.placed = true;
            } else if (w[i][0] == '#' && !f.hasColor && !f.placed) {
                if (!parseColor(w[i], f.rgba)) return bad("bad colour '" + w[i] + "'");
                f.hasColor = true;
            } else if (w[i][0] == '#' || w[i][0] == '@') {
                return bad("expected '<folder/frame> <W>x<H> [#RRGGBB[AA]] [@X,Y]'");
            } else {
                return bad("bad colour '" + w[i] + "'");
            }
        }
        out.back().frames.push_back(f);
    }
    for (const AtlasSpec& a : out) {
        if (a.frames.empty()) {
            error = "atlas " + a.name + " has no frames";
            out.clear();
            return false;
        }
    }
    return true;
}

bool packAtlas(const AtlasSpec& atlas, unsigned scale, unsigned padding, PackedAtlas& out, std::string& error) {
    const std::size_t n = atlas.frames.size();
    out = PackedAtlas{};
    out.places.resize(n);
    double area = 0;
    unsigned widest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out.places[i].w = atlas.frames[i].width * scale;
        out.places[i].h = atlas.frames[i].height * scale;
        area += double(out.places[i].w + padding) * (out.places[i].h + padding);
        widest = std::max(widest, out.places[i].w);
    }
    // Roughly square, a multiple of 64 wide, never narrower than the widest frame.
    unsigned width = static_cast<unsigned>(std::ceil(std::sqrt(area) * 1.1 / 64.0)) * 64;
    width = std::max(width, widest + 2 * padding);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return out.places[a].h > out.places[b].h;
    });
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
    if (frame.hasColor) return frame.rgba;
    // FNV-1a of the name picks a hue; saturation and value stay moderate so
    // that the name stays readable.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : frame.name) h = (h ^ c) * 16777619u;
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
    if (!packAtlas(atlas, kHdScale, kPadding, packed, error)) return false;
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(packed.width) * packed.height * 4, 0);
    if (!out.image.initWithRgba(packed.width, packed.height, std::move(clear))) {
        error = out.image.error();
        return false;
    }
    Json::Value frames(Json::arrayValue);
    for (std::size_t i = 0; i < atlas.frames.size(); ++i) {
        const FrameSpec& f = atlas.frames[i];
        const Placement& p = packed.places[i];
        paintBox(out.image, p, f, text);
        Json::Value frame(Json::objectValue);
        frame["filename"] = f.name + ".png";
        Json::Value rect = sizeObject(p.w, p.h);
        rect["x"] = p.x;
        rect["y"] = p.y;
        frame["frame"] = rect;
        frame["rotated"] = false;
        // A placed frame is written as cut out of the whole design, so that an
        // object at (0, 0) draws it where the design has it.
        frame["trimmed"] = f.placed;
        Json::Value source = sizeObject(p.w, p.h);
        source["x"] = f.placed ? f.x * kHdScale : 0;
        source["y"] = f.placed ? f.y * kHdScale : 0;
        frame["spriteSourceSize"] = source;
        frame["sourceSize"] = f.placed ? sizeObject(kDesignWidth * kHdScale, kDesignHeight * kHdScale)
                                       : sizeObject(p.w, p.h);
        frames.append(frame);
    }
    Json::Value root(Json::objectValue);
    root["frames"] = frames;
    Json::Value meta(Json::objectValue);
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
        error = manifestPath + ": " + error;
        return false;
    }
    return painter.open(fontPath, error);
}

bool generateFromManifest(const std::string& manifestPath, const std::string& fontPath, const std::string& outDir,
                          std::string& error) {
    std::vector<AtlasSpec> atlases;
    TextPainter painter;
    if (!openManifest(manifestPath, fontPath, atlases, painter, error)) return false;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    for (const AtlasSpec& atlas : atlases) {
        GeneratedAtlas g;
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
    const Placement whole{0, 0, frame.width * kHdScale, frame.height * kHdScale};
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(whole.w) * whole.h * 4, 0);
    if (!out.initWithRgba(whole.w, whole.h, std::move(clear))) {
        error = frame.name + ": " + out.error();
        return false;
    }
    paintBox(out, whole, frame, text);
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

struct TextPainter::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // Width in pixels of the text at the face's current size.
    long measure(const std::string& text) {
        long width = 0;
        for (unsigned char ch : text) {
            if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
        }
        return width;
    }
};

TextPainter::TextPainter() : impl_(new Impl) {}

TextPainter::~TextPainter() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
    delete impl_;
}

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

bool TextPainter::drawCentered(platform::Image& image, const Placement& box, const std::string& text,
                               std::uint32_t rgba, unsigned maxPixels) {
    FT_Face face = impl_->face;
    if (!face || text.empty()) return false;
    const long margin = std::max(2u, box.w / 16);
    const long avail = static_cast<long>(box.w) - 2 * margin;
    unsigned size = std::min<unsigned>(maxPixels, box.h * 45 / 100);
    constexpr unsigned kMinPixels = 7;
    while (size >= kMinPixels) {
        FT_Set_Pixel_Sizes(face, 0, size);
        const long width = impl_->measure(text);
        if (width <= avail) break;
        const unsigned next = static_cast<unsigned>(size * avail / std::max(width, 1L));
        size = next < size ? next : size - 1;
    }
    if (size < kMinPixels) return false;

    const long ascender = face->size->metrics.ascender >> 6;
    const long descender = face->size->metrics.descender >> 6;  // negative
    const long top = static_cast<long>(box.y) + (static_cast<long>(box.h) - (ascender - descender)) / 2;
    const long baseline = top + ascender;
    long pen = static_cast<long>(box.x) + (static_cast<long>(box.w) - impl_->measure(text)) / 2;
    const Rgba ink(rgba);
    auto& px = image.pixels();
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const long y = baseline - g->bitmap_top + static_cast<long>(row);
            if (y < static_cast<long>(box.y) || y >= static_cast<long>(box.y + box.h)) continue;
            for (unsigned col = 0; col < bm.width; ++col) {
                const long x = pen + g->bitmap_left + static_cast<long>(col);
                if (x < static_cast<long>(box.x) || x >= static_cast<long>(box.x + box.w)) continue;
                const unsigned cover = bm.buffer[row * bm.pitch + col] * ink.a / 255;
                if (cover == 0) continue;
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * image.width() + x) * 4];
                p[0] = static_cast<std::uint8_t>((ink.r * cover + p[0] * (255 - cover)) / 255);
                p[1] = static_cast<std::uint8_t>((ink.g * cover + p[1] * (255 - cover)) / 255);
                p[2] = static_cast<std::uint8_t>((ink.b * cover + p[2] * (255 - cover)) / 255);
                p[3] = static_cast<std::uint8_t>(cover + p[3] * (255 - cover) / 255);
            }
        }
        pen += g->advance.x >> 6;
    }
    return true;
}

} // namespace artgen
