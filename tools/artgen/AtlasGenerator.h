#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <string>
#include <vector>

// Placeholder art: sprite atlases whose frames are flat coloured boxes with
// their names written on them, generated from a manifest so that the
// repository holds no binaries.
namespace artgen {

struct FrameSpec {
    std::string name;     // with its folder, without extension ("LoadingScreen/loading01")
    unsigned width = 0;   // points
    unsigned height = 0;  // points
    bool hasColor = false;
    std::uint32_t rgba = 0;  // 0xRRGGBBAA when hasColor
    bool placed = false;      // written as trimmed from a 480 x 320 source
    unsigned x = 0, y = 0;    // points, the frame's top left in that source, when placed
};

struct AtlasSpec {
    std::string name;  // base name ("LoadingScreen")
    std::vector<FrameSpec> frames;
};

// Reads the manifest text. Lines:
//   atlas <Name>
//   <folder/frame> <W>x<H> [#RRGGBB | #RRGGBBAA] [@X,Y]
// where @X,Y places the frame's top left at (X, Y) of the 480 x 320 design
// (the frame must fit inside it). Blank lines and lines starting with "#" are skipped. False with a message
// naming the line on the first mistake.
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

// One frame as a picture of its own: its "-hd" box (twice its size in pixels)
// with its name on it, its placement ignored.
bool renderPicture(const FrameSpec& frame, TextPainter* text, platform::Image& out, std::string& error);

// Writes <dir>/<frame name>-hd.png for every frame of the manifest file (its
// "atlas" lines only group the pictures).
bool generatePicturesFromManifest(const std::string& manifestPath, const std::string& fontPath,
                                  const std::string& outDir, std::string& error);

// Writes names on pictures with a TrueType font.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool open(const std::string& fontPath, std::string& error);
    // Draws `text` centred in the box, as large as fits (at most `maxPixels`
    // high), in the given colour. Returns false when nothing fitted.
    bool drawCentered(platform::Image& image, const Placement& box, const std::string& text, std::uint32_t rgba,
                      unsigned maxPixels);

private:
    struct Impl;
    Impl* impl_;
};

} // namespace artgen
