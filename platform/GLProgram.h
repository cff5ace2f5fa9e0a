#pragma once

#include "platform/Object.h"

#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

struct Mat4;

// A GL program compiled and linked from GLSL ES source text. It keeps its
// sources and attribute bindings, so it can be built again in place after the
// GL context was lost (reload()). GL thread only.
class GLProgram : public Object {
public:
    // The attribute names bound to the fixed indices (GLStateCache.h) by
    // bindStandardAttributes(), and the uniforms setUniformsForBuiltins() sets.
    static constexpr const char* kAttributePosition = "a_position";
    static constexpr const char* kAttributeColor = "a_color";
    static constexpr const char* kAttributeTexCoord = "a_texCoord";
    static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformSampler = "u_texture";

    GLProgram() = default;
    ~GLProgram() override;

    // Compiles both shaders; false (with the compiler's log in log()) when
    // either fails.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Binds an attribute name to an index; takes effect at link().
    void bindAttribute(const std::string& name, GLuint index);
    void bindStandardAttributes();
    // Links the compiled shaders; false with the linker's log when it fails.
    bool link();
    bool isLinked() const { return linked_; }

    void use();
    // Sets the MVP uniform from the matrix stacks and the sampler to unit 0,
    // where the program has them. Uses the program.
    void setUniformsForBuiltins();

    // -1 when the program has no such active uniform or attribute.
    GLint uniformLocation(const std::string& name) const;
    GLint attribLocation(const std::string& name) const;

    // Set uniforms of this program (which must be in use); -1 is ignored.
    void setUniform1i(GLint location, int v);
    void setUniform1f(GLint location, float v);
    void setUniform2f(GLint location, float a, float b);
    void setUniform4f(GLint location, float a, float b, float c, float d);
    void setUniformMatrix4(GLint location, const Mat4& m);

    GLuint program() const { return program_; }
    const std::string& log() const { return log_; }

    // Forgets the GL names without deleting them: after a lost context they
    // are gone already.
    void reset();
    // reset(), then compile and link again from the kept sources and bindings.
    bool reload();

private:
    GLuint compile(GLenum type, const std::string& source);
    void deleteShaders();

    std::string vertexSource_, fragmentSource_;
    std::vector<std::pair<std::string, GLuint>> bindings_;
    GLuint program_ = 0;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    bool linked_ = false;
    std::string log_;
    mutable std::unordered_map<std::string, GLint> uniforms_;
    GLint mvp_ = -1;
    GLint sampler_ = -1;
};

// Keys of the engine's default programs in the ProgramCache.
extern const char* const kProgramPositionTextureColor;  // textured, per-vertex colour
extern const char* const kProgramPositionTexture;       // textured
extern const char* const kProgramPositionColor;         // per-vertex colour
extern const char* const kProgramPositionUColor;        // one colour uniform (u_color), point size (u_pointSize)

// The engine's programs by key. GL thread only.
class ProgramCache {
public:
    static ProgramCache& shared();

    // Builds the default programs (once; later calls do nothing while they are there).
    void loadDefaultShaders();
    // After the GL context was recreated: builds every default program again,
    // in place, so whoever holds one keeps a valid program.
    void reloadDefaultShaders();

    // Null when absent. Loads the defaults first when a default key is asked for.
    GLProgram* programForKey(const std::string& key);
    // Retains the program; replaces (releasing) one held under the key.
    void addProgram(GLProgram* program, const std::string& key);
    // Releases every program.
    void purge();

private:
    ProgramCache() = default;
    std::unordered_map<std::string, GLProgram*> programs_;
    bool defaultsLoaded_ = false;
};

} // namespace platform
