#pragma once

namespace platform {
class GLProgram;
}

namespace dunmere {

// The framework's two shader programs: the normal one (a textured quad tinted
// by a colour) and the scratch one (the same, times the alpha of a mask
// texture). Also the cache of the enabled vertex-attribute arrays 0 to 5.
// GL thread only.
class DNMShaderCache {
public:
    // Attribute indices bound before linking: the two programs use disjoint ones.
    enum : unsigned {
        kPosition = 0, kTexColor = 1, kTexCoord = 2,
        kScratchPosition = 3, kScratchTexColor = 4, kScratchTexCoord = 5,
        kAttributeCount = 6,
    };
    static constexpr unsigned kNormalAttributes = 0x07;
    static constexpr unsigned kScratchAttributes = 0x38;

    static DNMShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    platform::GLProgram* getShader() const { return shader_; }
    platform::GLProgram* getScratchShader() const { return scratchShader_; }

    void LoadShader();
    void LoadScratchShader();
    // After the GL context was recreated: both programs anew.
    void ReloadShader();

    // Bit i of flags: attribute array i enabled. Only arrays whose state
    // differs from the cached one get a GL call; bits above 5 are ignored.
    static void EnableVertexAtributes(unsigned flags);

private:
    DNMShaderCache();
    ~DNMShaderCache();
    DNMShaderCache(const DNMShaderCache&) = delete;
    DNMShaderCache& operator=(const DNMShaderCache&) = delete;

    void load(platform::GLProgram* program, const char* fragment, unsigned firstIndex, const char* function,
              int line);

    platform::GLProgram* shader_ = nullptr;
    platform::GLProgram* scratchShader_ = nullptr;
    int contextLostKey_ = 0;
};

} // namespace dunmere
