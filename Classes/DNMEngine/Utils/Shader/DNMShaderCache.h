#pragma once

namespace platform {
class GLProgram;
}

namespace dunmere {

// The framework's shader programs. Only the normal program's getter is here so far.
class DNMShaderCache {
public:
    static DNMShaderCache* sharedShaderCache();
    platform::GLProgram* getShader() const { return shader_; }

private:
    DNMShaderCache() = default;
    platform::GLProgram* shader_ = nullptr;
};

} // namespace dunmere
