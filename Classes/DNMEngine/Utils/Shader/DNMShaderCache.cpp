#include "DNMEngine/Utils/Shader/DNMShaderCache.h"

#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/Log.h"
#include "platform/TextureCache.h"

namespace dunmere {

namespace {

const char* const kVertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute lowp vec4 a_texColor;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
varying lowp vec4 v_texColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_texColor = a_texColor;
}
)";

// What both fragment stages share: low precision under GL ES, the inputs and
// the picture's sampler.
#define VQ_FRAGMENT_HEADER                  \
    "#ifdef GL_ES\n"                        \
    "precision lowp float;\n"               \
    "#endif\n"                              \
    "varying vec2 v_texCoord;\n"            \
    "varying vec4 v_texColor;\n"            \
    "uniform sampler2D u_texture;\n"

const char* const kFragmentSource = VQ_FRAGMENT_HEADER
    "void main() {\n"
    "    gl_FragColor = texture2D(u_texture, v_texCoord) * v_texColor;\n"
    "}\n";

// The picture times the mask's alpha at the same texture coordinates.
const char* const kScratchFragmentSource = VQ_FRAGMENT_HEADER
    "uniform sampler2D u_clearTexture;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(u_texture, v_texCoord) * v_texColor * texture2D(u_clearTexture, v_texCoord).a;\n"
    "}\n";

#undef VQ_FRAGMENT_HEADER

DNMShaderCache* gShared = nullptr;

// Which arrays are enabled, as far as this cache made them so.
struct AttributeCache {
    bool enabled[DNMShaderCache::kAttributeCount] = {};
    // The engine's state cache counts the array changes it makes; when that
    // count moved since our last look, our picture may be stale.
    unsigned seenGeneration = 0;
};

AttributeCache& attributes() {
    static AttributeCache cache;
    return cache;
}

} // namespace

DNMShaderCache* DNMShaderCache::sharedShaderCache() {
    if (!gShared) gShared = new DNMShaderCache();
    return gShared;
}

void DNMShaderCache::purgeSharedShaderCache() {
    delete gShared;
    gShared = nullptr;
}

DNMShaderCache::DNMShaderCache() {
    shader_ = new platform::GLProgram();
    LoadShader();
    scratchShader_ = new platform::GLProgram();
    LoadScratchShader();
    // When the GL context is recreated the engine rebuilds its textures; the
    // programs' GL names went with the old context too. They are forgotten,
    // not deleted (the same names may belong to new objects by now), until
    // the shader reset of the next frame builds new programs.
    contextLostKey_ = platform::TextureCache::shared().addReloadable([this] {
        shader_->reset();
        scratchShader_->reset();
    });
}

DNMShaderCache::~DNMShaderCache() {
    platform::TextureCache::shared().removeReloadable(contextLostKey_);
    platform::safeRelease(shader_);
    platform::safeRelease(scratchShader_);
}

void DNMShaderCache::load(platform::GLProgram* program, const char* fragment, unsigned first, const char* function,
                          int line) {
    program->initWithSources(kVertexSource, fragment);
    program->bindAttribute("a_position", first);
    program->bindAttribute("a_texColor", first + 1);
    program->bindAttribute("a_texCoord", first + 2);
    program->link();
    AttributeCache& cache = attributes();
    for (unsigned i = first; i < first + 3 && i < kAttributeCount; ++i) cache.enabled[i] = false;
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        platform::log("OpenGL error 0x%04X in %s %s %d", error, __FILE__, function, line);
    }
}

void DNMShaderCache::LoadShader() { load(shader_, kFragmentSource, kPosition, "LoadShader", __LINE__); }

void DNMShaderCache::LoadScratchShader() {
    load(scratchShader_, kScratchFragmentSource, kScratchPosition, "LoadScratchShader", __LINE__);
}

void DNMShaderCache::ReloadShader() {
    platform::safeRelease(shader_);
    shader_ = new platform::GLProgram();
    LoadShader();
    platform::safeRelease(scratchShader_);
    scratchShader_ = new platform::GLProgram();
    LoadScratchShader();
}

void DNMShaderCache::EnableVertexAtributes(unsigned flags) {
    AttributeCache& cache = attributes();
    const bool stale = platform::GLStateCache::vertexAttribsGeneration() != cache.seenGeneration;
    for (unsigned i = 0; i < kAttributeCount; ++i) {
        const bool wanted = (flags >> i) & 1u;
        if (!stale && wanted == cache.enabled[i]) continue;
        platform::GLStateCache::setVertexAttribArrayEnabled(i, wanted);
        cache.enabled[i] = wanted;
    }
    cache.seenGeneration = platform::GLStateCache::vertexAttribsGeneration();
}

} // namespace dunmere
