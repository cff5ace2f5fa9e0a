/*
 * Remembers the GL state it last set, namely program, active unit, textures, blending and vertex
 * arrays, and skips calls that would change nothing. This works only while nobody changes the same
 * state through direct GL calls; after that, invalidate() marks it unknown so the next request
 * reaches GL. The shared state has no lock, so calls belong on the GL thread.
 */
#include "platform/GLStateCache.h"

#include "platform/Log.h"

namespace platform {

namespace {

constexpr GLuint kUnits = 8;
// Zero cannot stand for unknown, since it is a real value: no program or no texture.
constexpr GLuint kUnknown = ~0u;

struct State {
    GLuint program = kUnknown;
    GLuint activeUnit = kUnknown;
    GLuint textures[kUnits];
    GLenum blendSource = kUnknown;
    GLenum blendDestination = kUnknown;
    int blendEnabled = -1;  // -1 unknown
    unsigned attribs = 0;
    bool attribsKnown = false;
    unsigned generation = 0;  // not reset by forget()

    State() { forget(); }
    void forget() {
        program = kUnknown;
        activeUnit = kUnknown;
        for (GLuint& t : textures) t = kUnknown;
        blendSource = blendDestination = kUnknown;
        blendEnabled = -1;
        attribs = 0;
        attribsKnown = false;
        ++generation;
    }
};

State& state() {
    static State s;
    return s;
}

} // namespace

void GLStateCache::useProgram(GLuint program) {
    State& s = state();
    if (s.program == program) return;
    s.program = program;
    glUseProgram(program);
}

void GLStateCache::deleteProgram(GLuint program) {
    State& s = state();
    // GL may give a deleted number to the next program. If it were still remembered, useProgram()
    // would skip the call for the new one; deleteTexture() forgets its number for the same reason.
    if (s.program == program) s.program = kUnknown;
    glDeleteProgram(program);
}

void GLStateCache::bindTexture2D(GLuint texture) { bindTexture2DN(0, texture); }

void GLStateCache::bindTexture2DN(GLuint unit, GLuint texture) {
    if (unit >= kUnits) {
        logTag("GLStateCache", "texture unit %u out of range", unit);
        return;
    }
    State& s = state();
    // A texture already bound returns here without making its unit active; call activeTexture()
    // when the active unit matters.
    if (s.textures[unit] == texture) return;
    s.textures[unit] = texture;
    if (s.activeUnit != unit) {
        s.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::deleteTexture(GLuint texture) {
    State& s = state();
    for (GLuint& t : s.textures)
        if (t == texture) t = kUnknown;
    glDeleteTextures(1, &texture);
}

void GLStateCache::blendFunc(GLenum source, GLenum destination) {
    State& s = state();
    // ONE and ZERO give the source colour unchanged, so blending is switched off instead. The
    // remembered factors stay, and returning to them needs just glEnable.
    bool enable = !(source == GL_ONE && destination == GL_ZERO);
    if (s.blendEnabled != int(enable)) {
        s.blendEnabled = enable;
        if (enable) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    }
    if (enable && (s.blendSource != source || s.blendDestination != destination)) {
        s.blendSource = source;
        s.blendDestination = destination;
        glBlendFunc(source, destination);
    }
}

void GLStateCache::enableVertexAttribs(unsigned flags) {
    State& s = state();
    const struct { unsigned flag; GLuint index; } attribs[] = {
        {kVertexAttribFlagPosition, kVertexAttribPosition},
        {kVertexAttribFlagColor, kVertexAttribColor},
        {kVertexAttribFlagTexCoords, kVertexAttribTexCoords},
    };
    for (const auto& a : attribs) {
        bool want = flags & a.flag;
        bool have = s.attribs & a.flag;
        // From position alone to position plus colour, only the colour array is switched and the
        // generation rises by 1. While the state is unknown, all three are set.
        if (s.attribsKnown && want == have) continue;
        if (want) glEnableVertexAttribArray(a.index);
        else glDisableVertexAttribArray(a.index);
        ++s.generation;
    }
    s.attribs = flags;
    s.attribsKnown = true;
}

void GLStateCache::activeTexture(GLuint unit) {
    if (unit >= kUnits) {
        logTag("GLStateCache", "texture unit %u out of range", unit);
        return;
    }
    State& s = state();
    if (s.activeUnit == unit) return;
    s.activeUnit = unit;
    glActiveTexture(GL_TEXTURE0 + unit);
}

void GLStateCache::setVertexAttribArrayEnabled(GLuint index, bool enabled) {
    if (index >= 8) {
        logTag("GLStateCache", "vertex attribute %u out of range", index);
        return;
    }
    State& s = state();
    if (enabled) glEnableVertexAttribArray(index);
    else glDisableVertexAttribArray(index);
    ++s.generation;
    if (index < 3) {
        // Indices 0 to 2 are mirrored as bits 1, 2 and 4, which must agree with the flags
        // enableVertexAttribs() tests. Higher indices are not tracked.
        const unsigned flag = 1u << index;
        s.attribs = enabled ? (s.attribs | flag) : (s.attribs & ~flag);
    }
}

// A caller can keep this number and compare it later: a different one means the arrays may have
// changed.
unsigned GLStateCache::vertexAttribsGeneration() { return state().generation; }

// Needed after a lost context as well, because a rebuilt program or texture may receive a number
// still remembered here.
void GLStateCache::invalidate() { state().forget(); }

} // namespace platform
