#pragma once

#include <GLES2/gl2.h>

namespace platform {

// The fixed attribute indices of the engine's programs.
enum VertexAttrib : GLuint {
    kVertexAttribPosition = 0,
    kVertexAttribColor = 1,
    kVertexAttribTexCoords = 2,
};

// Flags for GLStateCache::enableVertexAttribs.
enum VertexAttribFlags : unsigned {
    kVertexAttribFlagNone = 0,
    kVertexAttribFlagPosition = 1u << 0,
    kVertexAttribFlagColor = 1u << 1,
    kVertexAttribFlagTexCoords = 1u << 2,
    kVertexAttribFlagPosColorTex = kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords,
};

// Remembers the GL state the engine last set, so that setting the same state
// again costs no GL call. Everything that changes these states must go
// through here, or call invalidate() afterwards. GL thread only.
class GLStateCache {
public:
    static void useProgram(GLuint program);
    // Deletes the program, forgetting it when it is the one in use.
    static void deleteProgram(GLuint program);

    static void bindTexture2D(GLuint texture);          // on unit 0
    static void bindTexture2DN(GLuint unit, GLuint texture);  // unit < 8
    static void deleteTexture(GLuint texture);
    // Makes the unit active (unit < 8).
    static void activeTexture(GLuint unit);

    // GL_ONE, GL_ZERO turns blending off; anything else turns it on.
    static void blendFunc(GLenum source, GLenum destination);
    static void enableVertexAttribs(unsigned flags);
    // One attribute array (index < 8) on or off, always with a GL call; the
    // cache's picture of arrays 0 to 2 follows.
    static void setVertexAttribArrayEnabled(GLuint index, bool enabled);
    // Counts the array changes made through this cache and every invalidate():
    // a cache of its own over these arrays compares it with the count it last
    // saw to know whether its picture still holds.
    static unsigned vertexAttribsGeneration();

    // Forgets everything: the next call of each kind goes to GL. After the GL
    // context is recreated, and in tests.
    static void invalidate();
};

} // namespace platform
