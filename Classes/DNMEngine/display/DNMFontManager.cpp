/*
 * Reads a bitmap font description and draws or measures strings with it, one byte of text at a
 * time. InitializeWithFontTexture has to run first: it creates the glyph object and the kerning
 * array, then parses the file, and the parser calls back into startElement, which fills the letter
 * table, the kernings and the line height. DrawString and getWidthOfString look bytes up in that
 * table and advance a whole-number position, while drawing moves the one glyph object from letter
 * to letter.
 */
#include "DNMEngine/display/DNMFontManager.h"

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMFontKerning.h"
#include "DNMEngine/display/DNMFontLetter.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace dunmere {

namespace {

// Values of a font file are kept within this, so that every running
// position stays a defined 32-bit integer.
constexpr double kMaxValue = 1e6;

// The whole part, toward zero; NaN is 0 and the result stays in range.
std::int32_t whole(double v) {
    // NaN fails both range comparisons below, so it is caught first; casting it, or a value
    // outside the 32-bit range, to an integer is undefined behaviour.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    if (v <= lo) return std::numeric_limits<std::int32_t>::min();
    if (v >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// Attributes come as name, value, name, value, ended by a null. The loop needs both halves of a
// pair, so a null list or a name without a value gives null.
const char* attribute(const char** atts, const char* name) {
    for (int i = 0; atts && atts[i] && atts[i + 1]; i += 2)
        if (!std::strcmp(atts[i], name)) return atts[i + 1];
    return nullptr;
}

// A decimal number; 0 when missing, not a number or not finite.
double number(const char** atts, const char* name) {
    const char* text = attribute(atts, name);
    if (!text) return 0;
    const double v = std::strtod(text, nullptr);
    if (!std::isfinite(v)) return 0;
    return v < -kMaxValue ? -kMaxValue : v > kMaxValue ? kMaxValue : v;
}

std::int32_t integer(const char** atts, const char* name) { return whole(number(atts, name)); }

float scaleDivisor() { return EngineUtils::GetInstance()->getIsHDDisplay() ? 2.f : 1.f; }

} // namespace

DNMFontManager::~DNMFontManager() {
    platform::safeRelease(glyphObject_);
    if (kernings_) {
        kernings_->removeAllObjects();
        kernings_->release();
    }
    // letterCount_ is the only bound of the live entries: after a failed parse, slots past it
    // still hold pointers that were already released.
    for (std::int32_t i = 0; i < letterCount_; ++i) letters_[i]->release();
}

// --- Reading the description

void DNMFontManager::startElement(void*, const char* name, const char** atts) {
    if (!name) return;
    if (!std::strcmp(name, "common")) readCommon(atts);
    else if (!std::strcmp(name, "char")) readChar(atts);
    else if (!std::strcmp(name, "kerning")) readKerning(atts);
}

void DNMFontManager::endElement(void*, const char*) {}

void DNMFontManager::textHandler(void*, const char*, int) {}

void DNMFontManager::readCommon(const char** atts) {
    // The fraction is cut before the division, not after it, so a height of 33 in a
    // high-definition file becomes 16.5 points.
    lineHeight_ = static_cast<float>(integer(atts, "lineHeight")) / scaleDivisor();
}

void DNMFontManager::readChar(const char** atts) {
    if (letterCount_ >= kMaxLetters) {
        if (!refusedLogged_) {
            refusedLogged_ = true;
            platform::logTag("DNM", "font %s holds more than %d letters: the rest are not kept", fontFile_.c_str(),
                             kMaxLetters);
        }
        return;
    }
    const float s = scaleDivisor();
    DNMFontLetter* letter = new DNMFontLetter;
    letter->id = integer(atts, "id");
    letter->x = float(number(atts, "x")) / s;
    letter->y = float(number(atts, "y")) / s;
    letter->width = float(number(atts, "width")) / s;
    letter->height = float(number(atts, "height")) / s;
    letter->xoffset = float(number(atts, "xoffset")) / s;
    letter->yoffset = float(number(atts, "yoffset")) / s;
    letter->xadvance = float(number(atts, "xadvance")) / s;
    letters_[letterCount_++] = letter;
}

void DNMFontManager::readKerning(const char** atts) {
    if (!kernings_) return;
    DNMFontKerning* kerning = new DNMFontKerning;
    kerning->first = integer(atts, "first");
    kerning->second = integer(atts, "second");
    kerning->amount = float(number(atts, "amount")) / scaleDivisor();
    kernings_->addObject(kerning);
    kerning->release();
}

void DNMFontManager::InitializeWithFontTexture(DNMTexture2D* texture, float originX, float originY,
                                               const std::string& fontName, float spacing,
                                               std::int32_t orientation) {
    // A stored texture marks the manager as initialised. A call with a null texture does not set
    // that mark, so a later call is still accepted.
    if (texture_) {
        std::fprintf(stderr, "\nERROR: Trying to re-initialize the font system!!!\n");
        return;
    }
    orientation_ = orientation;
    texture_ = texture;
    platform::safeRelease(glyphObject_);  // a call with no texture left one behind
    glyphObject_ = new DNMBasicObject;
    glyphObject_->InitializeSimple(0, 0, 10, 10, texture);
    originX_ = originX;
    originY_ = originY;
    spacing_ = spacing;
    // The array and fontFile_ have to be in place before parsing: readKerning drops pairs while
    // there is no array, and readChar names the file in its log line.
    if (!kernings_) kernings_ = new platform::Array;

    fontFile_ = fontName + (EngineUtils::GetInstance()->getIsHDDisplay() ? "-hd.fnt" : ".fnt");
    platform::SAXParser parser;
    if (!parser.init("UTF-8")) return;
    parser.setDelegator(this);
    const bool parsed = parser.parse(fontFile_);

    if (orientation_ == kOrientationVertical) {
        glyphObject_->SetRotationCenter(0, 0);
        glyphObject_->SetRotation(-90);
    } else {
        glyphObject_->SetRotation(0);
    }
    if (!parsed) {
        std::fprintf(stderr, "\nParsing failed in FontManager! Something went wrong!\n");
        // Half a font would draw wrong glyphs: the manager stays usable, with no letters.
        for (std::int32_t i = 0; i < letterCount_; ++i) letters_[i]->release();
        // With the count at 0, DrawString returns at once and getWidthOfString gives 0; the
        // cleared line height makes getHeightOfString 0 too.
        letterCount_ = 0;
        kernings_->removeAllObjects();
        lineHeight_ = 0;
    }
}

// --- Measuring and drawing

DNMFontLetter* DNMFontManager::GetLetterForIndex(std::int32_t code) const {
    for (std::int32_t i = 0; i < letterCount_; ++i)
        if (letters_[i]->id == code) return letters_[i];
    return letterCount_ > 0 ? letters_[letterCount_ - 1] : nullptr;
}

std::int32_t DNMFontManager::GetKerningForIndex(std::int32_t) const { return 0; }

std::int32_t DNMFontManager::getWidthOfString(const std::string& text) const {
    std::int32_t w = 0;
    // Taken as unsigned, bytes from 128 to 255 stay positive codes. A character stored as several
    // UTF-8 bytes is looked up as several letters.
    for (unsigned char byte : text) {
        const DNMFontLetter* letter = GetLetterForIndex(byte);
        if (!letter) return 0;
        // The sum is cut to a whole number after each letter, so fractions do not build up: three
        // letters of advance 10.5 with spacing 1 give 11, 22, 33, not 34.5.
        w = whole(double(w) + (letter->xadvance + spacing_));
    }
    return w;
}

std::int32_t DNMFontManager::getHeightOfString() const {
    return glyphObject_ ? whole(double(lineHeight_) * glyphObject_->GetYScale()) : 0;
}

void DNMFontManager::setAlpha(float alpha) {
    if (glyphObject_) glyphObject_->SetAlpha(alpha);
}

float DNMFontManager::getAlpha() const { return glyphObject_ ? glyphObject_->GetAlpha() : 0; }

void DNMFontManager::DrawString(float x, float y, const std::string& text, std::int32_t alignment) {
    // Without letters there is nothing to draw with.
    if (!glyphObject_ || letterCount_ == 0) return;
    const bool horizontal = orientation_ == kOrientationHorizontal;
    std::int32_t p = whole(horizontal ? x : y);
    // The text is measured first so that its start can move back by half or all of its length.
    // Three letters of advance 10.5 with spacing 1 sum to 30, the spacing makes it 33, and
    // centring cuts 16.5 to 16. A vertical string runs toward smaller y, so its start moves up
    // instead of left.
    if (alignment != -1) {
        std::int32_t w = 0;
        for (unsigned char byte : text) w = whole(double(w) + GetLetterForIndex(byte)->xadvance);
        const double length = double(w) + double(text.size()) * spacing_;
        const std::int32_t h = whole(alignment == 0 ? length / 2 : length);
        p = whole(horizontal ? double(p) - h : double(p) + h);
    }
    const std::int32_t wx = whole(x), wy = whole(y);
    for (unsigned char byte : text) {
        const DNMFontLetter* l = GetLetterForIndex(byte);
        glyphObject_->SetRect(originX_ + l->x, originY_ + l->y, l->width, l->height);
        if (horizontal)
            glyphObject_->SetPosition(float(p) + l->xoffset, float(wy) - l->height + lineHeight_ - l->yoffset);
        else
            glyphObject_->SetPosition(float(wx) - l->height + lineHeight_ - l->yoffset, float(p) - l->xoffset);
        glyphObject_->Draw();
        const double step = double(l->xadvance) + spacing_;
        p = whole(horizontal ? double(p) + step : double(p) - step);
    }
}

void DNMFontManager::DrawMultipleLineString(std::int32_t charactersPerLine, float x, float y,
                                            const std::string& text, std::int32_t alignment) {
    if (charactersPerLine == 0) {
        DrawString(x, y, text, alignment);
        return;
    }
    std::string line;
    // The threshold counts bytes from the start of the whole text, not of the line: with 10 per
    // line, a break at index 13 still leaves the next limit at 20, so the second line can be
    // shorter. Being 64-bit, it does not overflow as it grows.
    std::int64_t threshold = charactersPerLine;
    for (std::size_t i = 0; i < text.size(); ++i) {
        line += text[i];
        if (std::int64_t(i) >= threshold && text[i] == ' ') {
            threshold += charactersPerLine;
            DrawString(x, y, line, alignment);
            y -= float(getHeightOfString());
            line.clear();
        }
    }
    // Draws what follows the last break. The space that ended an earlier line stayed in that line
    // and counted toward its aligned length.
    DrawString(x, y, line, alignment);
}

} // namespace dunmere
