#pragma once

#include "platform/Object.h"
#include "platform/SAXParser.h"

#include <cstdint>
#include <string>

namespace platform {
class Array;
}

namespace dunmere {

class DNMBasicObject;
class DNMFontLetter;
class DNMTexture2D;

// A bitmap font: the description (".fnt", BMFont XML, "-hd.fnt" halved to
// points on a high-definition display) read once from the package, at most
// kMaxLetters letters, and strings drawn glyph by glyph with one display
// object moved over the font texture. Orientation 251 runs left to right,
// 252 downward with every glyph turned by -90 degrees. A character the font
// lacks is drawn as its last letter; with no letters nothing is drawn.
// Owns its glyph object, letters and kernings; the texture is the texture
// cache's. GL thread only.
class DNMFontManager : public platform::SAXDelegator, public platform::Object {
public:
    static constexpr int kMaxLetters = 200;
    static constexpr std::int32_t kOrientationHorizontal = 251;
    static constexpr std::int32_t kOrientationVertical = 252;

    DNMFontManager() = default;
    ~DNMFontManager() override;

    // The SAX callbacks: "common", "char" and "kerning" are read, wherever
    // they stand; everything else is skipped.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    // Reads the font once; a second call is refused (standard error). A
    // description that cannot be read or parsed leaves the letters read
    // before the fault.
    void InitializeWithFontTexture(DNMTexture2D* texture, float originX, float originY, const std::string& fontName,
                                   float spacing, std::int32_t orientation);
    // One line at (x, y): alignment -1 starts it there, 0 centres it, any
    // other value ends it there.
    void DrawString(float x, float y, const std::string& text, std::int32_t alignment);
    // The text in lines broken at the first space at or after every
    // `charactersPerLine` bytes, each a line height below the last.
    void DrawMultipleLineString(std::int32_t charactersPerLine, float x, float y, const std::string& text,
                                std::int32_t alignment);
    // The first letter of that code, else the last letter; null with none.
    DNMFontLetter* GetLetterForIndex(std::int32_t code) const;
    std::int32_t GetKerningForIndex(std::int32_t code) const;
    std::int32_t getWidthOfString(const std::string& text) const;
    std::int32_t getHeightOfString() const;
    void setAlpha(float alpha);
    float getAlpha() const;

    std::int32_t getLetterCount() const { return letterCount_; }
    platform::Array* getKernings() const { return kernings_; }
    float getLineHeight() const { return lineHeight_; }
    DNMBasicObject* getGlyphObject() const { return glyphObject_; }

private:
    void readCommon(const char** atts);
    void readChar(const char** atts);
    void readKerning(const char** atts);

    DNMTexture2D* texture_ = nullptr;        // the texture cache's
    DNMBasicObject* glyphObject_ = nullptr;  // owned
    DNMFontLetter* letters_[kMaxLetters] = {};
    std::int32_t letterCount_ = 0;
    platform::Array* kernings_ = nullptr;  // owned
    float originX_ = 0;
    float originY_ = 0;
    float lineHeight_ = 0;
    float spacing_ = 0;
    std::int32_t orientation_ = 0;
    std::string fontFile_;      // for the log
    bool refusedLogged_ = false;  // letters past the last kept one: logged once
};

} // namespace dunmere
