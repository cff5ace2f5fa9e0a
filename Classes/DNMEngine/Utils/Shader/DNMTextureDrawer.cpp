/*
 * Turns a source rectangle, a position, a scale and optional flips or skew into a four-vertex
 * strip and draws it. Both draw methods take the same path: check the pointers, compute the quad,
 * enable the arrays, set the uniforms, bind the textures, submit. A refused rectangle ends the
 * call before any GL state changes. The normal path uses attribute indices 0 to 2 and the scratch
 * path 3 to 5, so the enabled arrays, the program and the index given to submit must belong
 * together.
 */
#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMRectangle.h"

#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/Log.h"
#include "platform/Texture2D.h"

#include <cstdio>
#include <set>
#include <string>

namespace dunmere {

namespace {

// A refused rectangle is logged once per texture and rectangle; the set is
// bounded so that a stream of bad rectangles cannot grow it without end.
void reportRefused(const platform::Texture2D* texture, const DNMRectangle* rect, bool rotated) {
    static std::set<std::string> reported;
    constexpr std::size_t kMaxReported = 256;
    char line[256];
    std::snprintf(line, sizeof line, "%s (%g, %g, %g, %g)%s", texture->path().empty() ? "(image in memory)" : texture->path().c_str(), rect->x, rect->y,
                  rect->width, rect->height, rotated ? " rotated" : "");
    // The size test comes first, so a full set takes no more entries and logging stops after 256
    // different lines. The text itself is the key: images in memory share one label, so equal
    // rectangles of two of them are logged once.
    if (reported.size() >= kMaxReported || !reported.insert(line).second) return;
    platform::logTag("DNM", "frame rectangle outside its %u x %u texture refused: %s", texture->pixelsWide(),
                     texture->pixelsHigh(), line);
}

// Written so that a NaN anywhere fails.
bool insideTexture(const platform::Texture2D* texture, const DNMRectangle* rect, bool rotated) {
    // A rotated frame swaps its sides in the texture: width 30 and height 50 cover 50 pixels
    // across and 30 down.
    const float across = rotated ? rect->height : rect->width;
    const float down = rotated ? rect->width : rect->height;
    // Absorbs rounding in the frame data: x 206.005 with width 50 ends at 256.005 and still passes
    // on a texture 256 wide.
    const float slack = 0.01f;
    return rect->x >= -slack && rect->y >= -slack && across >= 0 && down >= 0 &&
           rect->x + across <= float(texture->pixelsWide()) + slack &&
           rect->y + down <= float(texture->pixelsHigh()) + slack;
}

bool drawable(const platform::Texture2D* texture, const DNMRectangle* rect, const DNMVector2* position) {
    return texture && rect && position && texture->name() != 0 && texture->shaderProgram() != nullptr;
}

// One quad from client-side arrays: positions at index `first`, the colour
// at first + 1, texture coordinates at first + 2.
void submit(GLuint first, const DNMTextureDrawer::Quad& quad, float r, float g, float b, float a) {
    // The colour is a per-vertex attribute, so the one tint is repeated for the four corners.
    const GLfloat colors[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    // These pointers lead to stack memory, which GL reads during glDrawArrays. They are dangling
    // once the caller returns, so each draw must set all three again. They count as addresses only
    // while no buffer is bound to GL_ARRAY_BUFFER.
    glVertexAttribPointer(first + 1, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glVertexAttribPointer(first, 3, GL_FLOAT, GL_FALSE, 0, quad.positions);
    glVertexAttribPointer(first + 2, 2, GL_FLOAT, GL_FALSE, 0, quad.texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace

void DNMTextureDrawer::SetShaderProgram(platform::Texture2D* texture) {
    if (texture) texture->setShaderProgram(DNMShaderCache::sharedShaderCache()->getShader());
}

void DNMTextureDrawer::SetScratchShaderProgram(platform::Texture2D* texture) {
    if (texture) texture->setShaderProgram(DNMShaderCache::sharedShaderCache()->getScratchShader());
}

bool DNMTextureDrawer::ComputeQuad(const platform::Texture2D* texture, const DNMRectangle* rect,
                                   const DNMVector2* position, float scaleX, float scaleY, bool flipX, bool flipY,
                                   bool skewed, DNMSkewParams skew, bool rotated, Quad& quad) {
    // The pointers are used without a null check; a caller has to make sure of them first. On
    // false, quad is left unfilled.
    if (!insideTexture(texture, rect, rotated)) {
        reportRefused(texture, rect, rotated);
        return false;
    }
    const float x = position->x, y = position->y;
    const float w = rect->width, h = rect->height;
    const float W = w * scaleX, H = h * scaleY;
    float corners[4][2];
    auto set = [&corners](int i, float cx, float cy) {
        corners[i][0] = cx;
        corners[i][1] = cy;
    };
    // Flips move the corners while the texture coordinates below stay with their index: with
    // flipX, corner 0 still samples the picture's left side but sits at x + W. A flip takes
    // precedence over skew, so a flipped quad is drawn unskewed.
    if (flipX && flipY) {
        set(0, x + W, y + H), set(1, x, y + H), set(2, x + W, y), set(3, x, y);
    } else if (flipX) {
        set(0, x + W, y), set(1, x, y), set(2, x + W, y + H), set(3, x, y + H);
    } else if (flipY) {
        set(0, x, y + H), set(1, x + W, y + H), set(2, x, y), set(3, x + W, y);
    } else if (skewed) {
        // Vertical insets scale with x, horizontal ones with y: the quad's
        // own convention, kept as callers expect it.
        const float a0 = (1 - skew.left) * (h * scaleX) * 0.5f;
        // Each inset is taken off both ends of its edge, hence the half. With left 0.5, h 40 and
        // both scales 1, a0 is 10 and the left edge runs from y + 10 to y + 30, half its height.
        const float a1 = (1 - skew.right) * (h * scaleX) * 0.5f;
        const float a2 = (1 - skew.bottom) * (w * scaleY) * 0.5f;
        const float a3 = (1 - skew.top) * (w * scaleY) * 0.5f;
        set(0, x + a2, y + a0), set(1, x + W - a2, y + a1), set(2, x + a3, y + H - a0), set(3, x + W - a3, y + H - a1);
    } else {
        set(0, x, y), set(1, x + W, y), set(2, x, y + H), set(3, x + W, y + H);
    }
    for (int i = 0; i < 4; ++i) {
        quad.positions[i * 3] = corners[i][0];
        quad.positions[i * 3 + 1] = corners[i][1];
        quad.positions[i * 3 + 2] = 0;
    }

    const float PW = float(texture->pixelsWide()), PH = float(texture->pixelsHigh());
    const float maxS = texture->maxS(), maxT = texture->maxT();
    // Pixel 0 maps to 0 and pixel PW to maxS: with PW 200 and maxS 0.5, pixel 100 gives 0.25.
    auto S = [&](float u) { return u / PW * maxS; };
    auto T = [&](float v) { return v / PH * maxT; };
    const float rx = rect->x, ry = rect->y;
    GLfloat* t = quad.texCoords;
    if (!rotated) {
        // Texture rows count downwards while the quad's y grows upwards, so the bottom corners
        // take ry + h. For the rectangle (10, 20, 30, 40), bottom-left samples pixel (10, 60) and
        // top-left (10, 20).
        t[0] = S(rx), t[1] = T(ry + h);
        t[2] = S(rx + w), t[3] = T(ry + h);
        t[4] = S(rx), t[5] = T(ry);
        t[6] = S(rx + w), t[7] = T(ry);
    } else {
        // Going right along the quad walks down the texture, and going up walks across it. The
        // same rectangle, rotated, gives bottom-left (10, 20), bottom-right (10, 50) and top-left
        // (50, 20).
        t[0] = S(rx), t[1] = T(ry);
        t[2] = S(rx), t[3] = T(ry + w);
        t[4] = S(rx + h), t[5] = T(ry);
        t[6] = S(rx + h), t[7] = T(ry + w);
    }
    return true;
}

void DNMTextureDrawer::drawStretchedTextureAtPosition(platform::Texture2D* texture, DNMRectangle* rect,
                                                      DNMVector2* position, float scaleX, float scaleY, bool flipX,
                                                      bool flipY, float /*alpha*/, bool skewed, DNMSkewParams skew,
                                                      bool rotated, float r, float g, float b, float a) {
    if (!drawable(texture, rect, position)) return;
    Quad quad;
    if (!ComputeQuad(texture, rect, position, scaleX, scaleY, flipX, flipY, skewed, skew, rotated, quad)) return;

    // Also switches arrays 3 to 5 off, whose pointers may still lead to the stack of an earlier
    // scratch draw.
    DNMShaderCache::EnableVertexAtributes(DNMShaderCache::kNormalAttributes);
    // Makes the program current and sets u_MVPMatrix and u_texture (unit 0).
    texture->shaderProgram()->setUniformsForBuiltins();
    platform::GLStateCache::bindTexture2DN(0, texture->name());
    submit(DNMShaderCache::kPosition, quad, r, g, b, a);
}

void DNMTextureDrawer::drawScratchStretchedTextureAtPosition(platform::Texture2D* texture, DNMRectangle* rect,
                                                             DNMVector2* position, float scaleX, float scaleY,
                                                             bool flipX, bool flipY, float /*alpha*/, bool skewed,
                                                             DNMSkewParams skew, bool rotated, float r, float g,
                                                             float b, float a, GLuint maskTexture) {
    // A missing program is no reason to stop here, unlike in drawable(), because the scratch
    // program is assigned below.
    if (!texture || !rect || !position || texture->name() == 0) return;
    Quad quad;
    if (!ComputeQuad(texture, rect, position, scaleX, scaleY, flipX, flipY, skewed, skew, rotated, quad)) return;

    DNMShaderCache::EnableVertexAtributes(DNMShaderCache::kScratchAttributes);
    // The texture keeps the scratch program after this call. SetShaderProgram has to restore the
    // normal one before drawStretchedTextureAtPosition, which feeds indices 0 to 2.
    if (texture->shaderProgram() != DNMShaderCache::sharedShaderCache()->getScratchShader()) {
        SetScratchShaderProgram(texture);
    }
    platform::GLProgram* program = texture->shaderProgram();
    program->setUniformsForBuiltins();  // current, with u_MVPMatrix and u_texture (unit 0)
    platform::GLStateCache::bindTexture2DN(0, texture->name());
    platform::GLStateCache::bindTexture2DN(1, maskTexture);
    // A uniform is written to the program in use, so this must follow setUniformsForBuiltins. The
    // value is the texture unit, 1, not the mask's GL name.
    program->setUniform1i(program->uniformLocation("u_clearTexture"), 1);
    submit(DNMShaderCache::kScratchPosition, quad, r, g, b, a);
    // Back to unit 0, so that later texture calls that don't choose a unit leave the mask's unit
    // alone.
    platform::GLStateCache::activeTexture(0);
}

} // namespace dunmere
