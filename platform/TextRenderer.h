#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

enum class TextAlignment;
enum class VerticalTextAlignment;

// Lays out and renders UTF-8 text with FreeType into an image of white ink
// with premultiplied alpha. Faces are read once per font file and kept; a
// font that cannot be read is logged once and the default font is used in
// its place. Invalid UTF-8 bytes show as U+FFFD. Images are at most
// Image::kMaxDimension on either side; what lies beyond is cut. The one
// renderer is made on first use. GL thread only (FreeType is not shared).
class TextRenderer {
public:
    static TextRenderer& shared();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Renders `text` at `pixelSize` (see LabelTTF for the layout). With
    // dimensions (0, 0) the image fits the text, and empty text gives an
    // empty image; false only when neither the font nor the default font
    // can be read (the image is then empty too).
    bool render(const std::string& text, const std::string& fontName, float pixelSize, const Size& dimensions,
                TextAlignment hAlignment, VerticalTextAlignment vAlignment, Image& out);

    // A text that does not fit the box it was rendered in: a word wider than
    // the box (broken inside the word), or ink the box cuts off (more than a
    // pixel past its edge). Sizes in pixels.
    struct Misfit {
        std::string text;
        std::string fontName;
        int pixelSize;
        long boxWidth, boxHeight;
        long widestWord;  // the widest word's advance
        bool inkCut;
    };
    // Called at each render of a text that does not fit its box (null: none).
    void setMisfitObserver(std::function<void(const Misfit&)> observer) { misfitObserver_ = std::move(observer); }

    // The code points of UTF-8 text; each invalid byte becomes U+FFFD.
    static std::vector<char32_t> decodeUtf8(const std::string& text);

    // The default font: the setting "defaultFont", else LabelTTF::kDefaultFont.
    static std::string defaultFont();

private:
    TextRenderer();
    struct Face;
    // The face of the font, else of the default font; null when neither reads.
    Face* face(const std::string& fontName);
    Face* open(const std::string& fontName);

    void* library_ = nullptr;  // FT_Library
    std::map<std::string, std::unique_ptr<Face>> faces_;
    std::set<std::string> unreadable_;  // logged once each
    std::function<void(const Misfit&)> misfitObserver_;
};

} // namespace platform
