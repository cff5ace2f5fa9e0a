#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <string>
#include <vector>

// Placeholder art: sprite atlases whose frames are drawn boxes, buttons with
// their captions, playing cards and arrows, generated from a manifest so that
// the repository holds no binaries.
namespace artgen {

struct FrameSpec {
    std::string name;     // with its folder, without extension ("LoadingScreen/loading01")
    unsigned width = 0;   // points
    unsigned height = 0;  // points
    bool hasColor = false;
    std::uint32_t rgba = 0;  // 0xRRGGBBAA when hasColor
    bool placed = false;      // written as trimmed from a larger source
    unsigned x = 0, y = 0;    // points, the frame's top left in that source, when placed
    unsigned sourceWidth = 480, sourceHeight = 320;  // points, the source it is cut from
    std::string look{};       // how it is drawn ("" a box; see parseManifest)
    std::string caption{};    // UTF-8 words drawn on it; none when empty
};

struct AtlasSpec {
    std::string name;  // base name ("LoadingScreen")
    std::vector<FrameSpec> frames;
};

// Reads the manifest text. Lines:
//   atlas <Name>
//   <folder/frame> <W>x<H> [#RRGGBB | #RRGGBBAA] [@X,Y[/SWxSH]] [~look] ["caption"]
// where @X,Y places the frame's top left at (X, Y) of the 480 x 320 design,
// or of a source of SW x SH points (the frame must fit inside it). A look is
// one of: title (a panel with its caption along the top), felt, wood,
// face:<clubs|diamonds|hearts|spades> (a card's face), joker, back (a card's
// back), ink (the caption alone in the frame's colour on clear), turned (the
// same, half a turn round), rows (the caption's lines, split at '|', one a
// band from the top), coin and
// arrow:<up|down|left|right>. Without a look a frame is a box, its caption
// (a button's) in the middle. The caption runs from the first '"' to the
// line's last one. Blank lines and lines starting with "#" are skipped. False
// with a message naming the line on the first mistake.
bool parseManifest(const std::string& text, std::vector<AtlasSpec>& out, std::string& error);

// Where a frame went in the atlas image, in pixels.
struct Placement {
    unsigned x = 0, y = 0, w = 0, h = 0;
};

struct PackedAtlas {
    unsigned width = 0, height = 0;
    std::vector<Placement> places;  // one per frame, in manifest order
};

// Shelf packing of the frames at `scale` pixels per point, `padding` pixels
// apart. False when the atlas would exceed the image size limit.
bool packAtlas(const AtlasSpec& atlas, unsigned scale, unsigned padding, PackedAtlas& out, std::string& error);

// The colour of a frame: the manifest's, else one picked from its name.
std::uint32_t frameColor(const FrameSpec& frame);

class TextPainter;

// Renders the "-hd" image and the atlas JSON of one atlas.
struct GeneratedAtlas {
    platform::Image image;
    std::string json;
};
bool renderAtlas(const AtlasSpec& atlas, TextPainter* text, GeneratedAtlas& out, std::string& error);

// Writes <dir>/<Name>-hd.png and <dir>/<Name>-hd.json for every atlas of the
// manifest file.
bool generateFromManifest(const std::string& manifestPath, const std::string& fontPath, const std::string& outDir,
                          std::string& error);

// One frame as a picture of its own: its "-hd" box (twice its size in pixels),
// drawn as in an atlas, its placement ignored.
bool renderPicture(const FrameSpec& frame, TextPainter* text, platform::Image& out, std::string& error);

// Writes <dir>/<frame name>-hd.png for every frame of the manifest file (its
// "atlas" lines only group the pictures).
bool generatePicturesFromManifest(const std::string& manifestPath, const std::string& fontPath,
                                  const std::string& outDir, std::string& error);

// Writes words on pictures with a TrueType font.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool open(const std::string& fontPath, std::string& error);
    // Draws UTF-8 `text` with its ink centred in the box, as large as fits
    // (at most `maxPixels`, and `heightPercent` of the box, high), in the
    // given colour. Returns false when nothing fitted.
    bool drawCentered(platform::Image& image, const Placement& box, const std::string& text, std::uint32_t rgba,
                      unsigned maxPixels, unsigned heightPercent = 45);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace artgen
