#pragma once

#include <GLES2/gl2.h>

namespace platform {
class Texture2D;
}

namespace dunmere {

class DNMRectangle;
class DNMVector2;

// Skew of a quad: the relative heights of its left and right edges, then the
// relative widths of its bottom and top edges; 1 keeps an edge whole.
struct DNMSkewParams {
    float left = 1, right = 1, bottom = 1, top = 1;
};

// Draws quads of an engine texture with the framework's shader programs, one
// draw call each, from client-side arrays on the stack. GL thread only.
class DNMTextureDrawer {
public:
    // The texture's program becomes the normal (or the scratch) program.
    static void SetShaderProgram(platform::Texture2D* texture);
    static void SetScratchShaderProgram(platform::Texture2D* texture);

    // `rect` is the source part in texture pixels (top-left origin), `position`
    // the quad's bottom-left corner. A rotated frame is stored turned by 90
    // degrees: h pixels across and w down. `alpha` is not used: the colour,
    // premultiplied by the caller, carries the opacity. Nothing is drawn for a
    // texture without GL name or program, or for a rectangle outside the
    // texture (the first such rectangle of each texture is logged).
    static void drawStretchedTextureAtPosition(platform::Texture2D* texture, DNMRectangle* rect,
                                               DNMVector2* position, float scaleX, float scaleY, bool flipX,
                                               bool flipY, float alpha, bool skewed, DNMSkewParams skew,
                                               bool rotated, float r, float g, float b, float a);
    // The same with the scratch program: the picture times the alpha of the
    // mask texture, sampled at the same coordinates.
    static void drawScratchStretchedTextureAtPosition(platform::Texture2D* texture, DNMRectangle* rect,
                                                      DNMVector2* position, float scaleX, float scaleY, bool flipX,
                                                      bool flipY, float alpha, bool skewed, DNMSkewParams skew,
                                                      bool rotated, float r, float g, float b, float a,
                                                      GLuint maskTexture);

    // The quad's corners in strip order (bottom-left, bottom-right, top-left,
    // top-right before flips): three position floats and two texture
    // coordinates each. False for a rectangle outside the texture.
    struct Quad {
        GLfloat positions[12];
        GLfloat texCoords[8];
    };
    static bool ComputeQuad(const platform::Texture2D* texture, const DNMRectangle* rect, const DNMVector2* position,
                            float scaleX, float scaleY, bool flipX, bool flipY, bool skewed, DNMSkewParams skew,
                            bool rotated, Quad& quad);
};

} // namespace dunmere
