#pragma once

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/jsonrpc/Mutex.h"

#include "platform/Image.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dunmere {

class DNMTexture2D;

// A display object whose picture can be scratched away by touch: a coverage
// mask of one byte per texel of its texture (255 shows the picture, 0 hides
// it), stamped with a brush by bitwise AND and drawn as an alpha texture by
// the scratch shader. Scratching only changes memory and marks the mask; the
// next drawn frame uploads it once. A stamp is clipped to the mask row by
// row. A brush that cannot be read is logged once and a round brush of the
// usual size takes its place. GL thread only.
class DNMScratchObject : public DNMBasicObject {
public:
    // The brush used when the named one cannot be read: its diameter in
    // texels at high definition (half of it otherwise).
    static constexpr unsigned kFallbackBrushSize = 40;

    DNMScratchObject() = default;
    ~DNMScratchObject() override;

    // Loads the brush ("<name>-hd.png" at high definition), fills a mask of
    // the texture's pixel size with `fill`, uploads it and makes the texture
    // the object's, drawn with the scratch program.
    void CreateScratchBitMapWithTexture(DNMTexture2D* texture, const std::string& brushName, std::uint8_t fill);
    // Stamps the brush into the mask around the logical point; a point
    // outside the mask (its bounds included as inside) changes nothing.
    void Scratch(float x, float y, std::uint8_t value);
    // The percentage of the cover's frame texels whose mask byte is `value`.
    float GetModifiedPixelPercentage(std::uint8_t value);
    // A new mask texture holding the whole mask.
    void ResetScratchTexture();
    // After the GL context was recreated: the mask texture and the scratch
    // program anew; scratched areas survive.
    void ResetScratchShader();
    void Draw() override;

    int getMaskWidth() const { return maskWidth_; }
    int getMaskHeight() const { return maskHeight_; }
    const std::vector<std::uint8_t>& getMask() const { return mask_; }
    bool isChanged() const { return changed_; }
    GLuint getMaskTexture() const { return maskTexture_; }
    const platform::Image& getBrush() const { return brush_; }
    // The point in mask texels (column, row from the top) that Scratch uses.
    platform::Point localPoint(float x, float y);

private:
    void loadBrush(const std::string& name);
    void uploadMask();
    void drawMaskedQuad();

    System::Mutex mutex_;  // kept with the object; nothing locks it
    int maskWidth_ = 0;
    int maskHeight_ = 0;
    std::vector<std::uint8_t> mask_;
    bool changed_ = false;
    GLuint maskTexture_ = 0;
    platform::Image brush_;
};

} // namespace dunmere
