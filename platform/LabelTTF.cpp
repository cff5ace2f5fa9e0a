/*
 * Keeps a line of text as a texture and a coloured quad, and draws it. Setters store a property
 * and mark the label dirty. The getters of rendered state, transform() and draw() first go through
 * update(), which calls render() if the label is dirty, so several changes in a row cost one
 * rendering. render() fills the texture, the content size and the quad together, so the three
 * agree. A callback registered with the texture cache restores the texture when its GL name is
 * lost.
 */
#include "platform/LabelTTF.h"

#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MatrixStack.h"
#include "platform/TextRenderer.h"
#include "platform/Texture2D.h"
#include "platform/TextureCache.h"

#include <cmath>
#include <cstddef>

namespace platform {

// Three floats of position, four colour bytes and two floats of texture coordinates: 12 + 4 + 8 =
// 24, so there is no padding.
static_assert(sizeof(V3F_C4B_T2F) == 24, "the engine's quad vertex is 24 bytes");

LabelTTF::LabelTTF() : texture_(new Texture2D) {
    // The callback captures this, so the key must be kept for the destructor to unregister it.
    reloadKey_ = TextureCache::shared().addReloadable([this] { reload(); });
}

LabelTTF::~LabelTTF() {
    // Unregistered before the texture is released, so that no reload can reach a released texture
    // or a dead label.
    TextureCache::shared().removeReloadable(reloadKey_);
    texture_->release();
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Marked without comparing old and new values. Rendering waits for the first use, so the true
    // returned here says nothing about the font or the texture.
    markDirty();
    return true;
}

void LabelTTF::setString(const std::string& text) { change(text_, text); }
void LabelTTF::setFontName(const std::string& fontName) { change(fontName_, fontName); }
void LabelTTF::setFontSize(float size) { change(fontSize_, size); }
void LabelTTF::setDimensions(const Size& dimensions) { change(dimensions_, dimensions); }
void LabelTTF::setHorizontalAlignment(TextAlignment alignment) { change(hAlignment_, alignment); }
void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) { change(vAlignment_, alignment); }

// The tint lives in the vertices, so a new colour needs no new rendering; render() applies colour_
// again when it rebuilds the quad.
void LabelTTF::setColor(const Color3B& colour) {
    colour_ = colour;
    for (V3F_C4B_T2F& v : quad_.corners) v.colour = Color4B(colour.r, colour.g, colour.b, 255);
}

void LabelTTF::transform() {
    // The content size below must be current. With position 100, anchor 0.5 and width 25 the x
    // offset is 87.5, rounded to 88. The matrix is neither pushed nor popped here, and draw() does
    // not call this.
    update();
    // Whole pixels: a quad between pixel centres would blur the text.
    MatrixStack::translate(std::round(position_.x - anchor_.x * content_.width),
                           std::round(position_.y - anchor_.y * content_.height));
}

Texture2D* LabelTTF::getTexture() {
    update();
    return texture_;
}

Size LabelTTF::getContentSize() {
    update();
    return content_;
}

const V3F_C4B_T2F_Quad& LabelTTF::getQuad() {
    update();
    return quad_;
}

bool LabelTTF::hasInk() {
    update();
    return ink_;
}

void LabelTTF::update() {
    if (dirty_) render();
}

void LabelTTF::render() {
    // Cleared before the work, so a refused texture is not tried again on each draw, but only
    // after the next change that marks the label dirty.
    dirty_ = false;
    ++renders_;
    Image image;
    TextRenderer::shared().render(text_, fontName_, fontSize_, dimensions_, hAlignment_, vAlignment_, image);
    // Reset first: with an empty image or a failed upload the label has no ink and a zero-sized
    // quad, whatever it showed before.
    ink_ = false;
    content_ = Size();
    if (!image.empty()) {
        std::string error;
        if (texture_->initWithImage(image, error)) {
            ink_ = true;
            content_ = Size(float(image.width()), float(image.height()));
        } else {
            logTag("Label", "text texture of %u x %u pixels refused: %s", image.width(), image.height(), error.c_str());
        }
    }
    const float w = content_.width, h = content_.height;
    // Each row is x, y, u, v. The v coordinate runs against y: for a 100 x 20 text the bottom left
    // corner (0, 0) takes v = 1 and the top left (0, 20) takes v = 0.
    const float corners[4][4] = {{0, 0, 0, 1}, {w, 0, 1, 1}, {0, h, 0, 0}, {w, h, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        V3F_C4B_T2F& v = quad_.corners[i];
        v.x = corners[i][0];
        v.y = corners[i][1];
        v.z = 0;
        v.u = corners[i][2];
        v.v = corners[i][3];
        v.colour = Color4B(colour_.r, colour_.g, colour_.b, 255);
    }
}

void LabelTTF::reload() {
    // The old GL name went with the old context: render anew into a new one.
    if (!dirty_ && ink_) {
        std::string error;
        // A failed reload falls back to a full rendering at the next use. A dirty label will
        // render then anyway, and one without ink has nothing to restore.
        if (!texture_->reload(error)) markDirty();
    }
}

GLProgram* LabelTTF::labelProgram() {
    // Taken at the first draw: the programs need a GL context.
    if (!getShaderProgram()) setShaderProgram(ProgramCache::shared().programForKey(kProgramPositionTextureColor));
    return getShaderProgram();
}

void LabelTTF::draw() {
    update();
    GLProgram* program = labelProgram();
    if (!ink_ || !program || !texture_->name()) return;
    GLStateCache::enableVertexAttribs(kVertexAttribFlagPosColorTex);
    // Uniforms are written to the program in use, so this comes before setting them.
    program->use();
    program->setUniformsForBuiltins();
    GLStateCache::bindTexture2D(texture_->name());
    const std::size_t stride = sizeof(V3F_C4B_T2F);
    // The attribute pointers are addresses in client memory, which GL reads as such only while no
    // buffer is bound to GL_ARRAY_BUFFER.
    const auto* base = reinterpret_cast<const char*>(&quad_.corners[0]);
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, x));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V3F_C4B_T2F, colour));
    glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(V3F_C4B_T2F, u));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace platform
