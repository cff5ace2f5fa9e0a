/*
 * Compiles, links and caches shader programs. A program goes through initWithSources() and then
 * link(), with attribute bindings made before the link; uniform locations are looked up afterwards
 * and remembered. Sources and bindings outlive the GL objects, so reload() can rebuild a program
 * in the same object after a lost context. ProgramCache holds programs by key with a reference to
 * each, and builds the built-in ones from a source table on first demand. Program use and deletion
 * go through GLStateCache so that its record stays right.
 */
#include "platform/GLProgram.h"

#include "platform/GLStateCache.h"
#include "platform/Log.h"
#include "platform/MatrixStack.h"

namespace platform {

GLProgram::~GLProgram() {
    deleteShaders();
    if (program_) GLStateCache::deleteProgram(program_);
}

GLuint GLProgram::compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    if (!shader) {
        log_ = "glCreateShader failed";
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length GL reports includes the terminating zero, so the buffer has room for all that
        // is written. A length of 0 leaves the message with just its prefix.
        std::string text(length > 0 ? length : 0, '\0');
        if (length > 0) glGetShaderInfoLog(shader, length, nullptr, text.data());
        log_ = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text;
        logTag("GLProgram", "%s", log_.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void GLProgram::deleteShaders() {
    // A shader still attached to a program is only marked for deletion and goes away with that
    // program. That is why link() may call this as soon as linking is done.
    if (vertexShader_) glDeleteShader(vertexShader_);
    if (fragmentShader_) glDeleteShader(fragmentShader_);
    vertexShader_ = fragmentShader_ = 0;
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    // The object can be initialised again: GL objects from an earlier round are freed first. The
    // attribute bindings are kept and apply to the next link.
    deleteShaders();
    if (program_) GLStateCache::deleteProgram(program_);
    program_ = 0;
    linked_ = false;
    uniforms_.clear();
    log_.clear();
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    vertexShader_ = compile(GL_VERTEX_SHADER, vertexSource);
    // The fragment shader is not tried after a vertex failure, so log_ keeps the first error.
    // program_ is then still 0, which makes link() refuse.
    fragmentShader_ = vertexShader_ ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vertexShader_ || !fragmentShader_) {
        deleteShaders();
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    return true;
}

void GLProgram::bindAttribute(const std::string& name, GLuint index) {
    // One index is kept for each name: binding "a_color" again replaces the earlier index instead
    // of adding a second entry.
    for (auto& b : bindings_)
        if (b.first == name) {
            b.second = index;
            return;
        }
    bindings_.emplace_back(name, index);
}

void GLProgram::bindStandardAttributes() {
    bindAttribute(kAttributePosition, kVertexAttribPosition);
    bindAttribute(kAttributeColor, kVertexAttribColor);
    bindAttribute(kAttributeTexCoord, kVertexAttribTexCoords);
}

bool GLProgram::link() {
    // This overwrites log_, compiler message included. Callers that want that message must not
    // call link() after a failed initWithSources(), as the && and || chains below ensure.
    if (!program_) {
        log_ = "link without compiled shaders";
        return false;
    }
    // GL takes these bindings into account at link time only, so they have to be set before
    // glLinkProgram.
    for (const auto& b : bindings_) glBindAttribLocation(program_, b.second, b.first.c_str());
    glLinkProgram(program_);
    deleteShaders();
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::string text(length > 0 ? length : 0, '\0');
        if (length > 0) glGetProgramInfoLog(program_, length, nullptr, text.data());
        log_ = "link: " + text;
        logTag("GLProgram", "%s", log_.c_str());
        GLStateCache::deleteProgram(program_);
        program_ = 0;
        return false;
    }
    // Must be set before the two lookups below, since uniformLocation() answers -1 while it is
    // false.
    linked_ = true;
    uniforms_.clear();
    mvp_ = uniformLocation(kUniformMVPMatrix);
    sampler_ = uniformLocation(kUniformSampler);
    return true;
}

void GLProgram::use() {
    GLStateCache::useProgram(program_);
}

void GLProgram::setUniformsForBuiltins() {
    // glUniform calls write to the program in use, so this one has to be current first. Sampler
    // value 0 is a texture unit, the one bindTexture2D() binds to.
    use();
    if (mvp_ >= 0) setUniformMatrix4(mvp_, MatrixStack::modelViewProjection());
    if (sampler_ >= 0) setUniform1i(sampler_, 0);
}

GLint GLProgram::uniformLocation(const std::string& name) const {
    if (!linked_) return -1;
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name.c_str());
    // A missing uniform is remembered as -1 too, so asking for it again costs no GL call. The map
    // is emptied whenever the program is rebuilt, because a new link may hand out other locations.
    uniforms_.emplace(name, loc);
    return loc;
}

GLint GLProgram::attribLocation(const std::string& name) const {
    return linked_ ? glGetAttribLocation(program_, name.c_str()) : -1;
}

void GLProgram::setUniform1i(GLint location, int v) {
    if (location >= 0) glUniform1i(location, v);
}
void GLProgram::setUniform1f(GLint location, float v) {
    if (location >= 0) glUniform1f(location, v);
}
void GLProgram::setUniform2f(GLint location, float a, float b) {
    if (location >= 0) glUniform2f(location, a, b);
}
void GLProgram::setUniform4f(GLint location, float a, float b, float c, float d) {
    if (location >= 0) glUniform4f(location, a, b, c, d);
}
void GLProgram::setUniformMatrix4(GLint location, const Mat4& m) {
    // OpenGL ES 2 accepts only GL_FALSE for the transpose argument, so the matrix must already be
    // in column-major order.
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

void GLProgram::reset() {
    // Dropping the numbers matters: in a new context the same numbers may belong to other objects,
    // which a delete would destroy. Sources and bindings stay for reload().
    program_ = vertexShader_ = fragmentShader_ = 0;
    linked_ = false;
    uniforms_.clear();
    mvp_ = sampler_ = -1;
}

bool GLProgram::reload() {
    reset();
    // initWithSources() takes references and assigns to these very members, so it is given copies.
    std::string vs = vertexSource_, fs = fragmentSource_;
    return initWithSources(vs, fs) && link();
}

// The engine's default programs.
const char* const kProgramPositionTextureColor = "position_texture_color";
const char* const kProgramPositionTexture = "position_texture";
const char* const kProgramPositionColor = "position_color";
const char* const kProgramPositionUColor = "position_ucolor";

namespace {

struct DefaultSource {
    const char* key;
    const char* vertex;
    const char* fragment;
};

// The attribute and uniform names must stay equal to the kAttribute and kUniform constants, or the
// fixed indices and setUniformsForBuiltins() no longer reach them. In the last program, u_color
// and u_pointSize are left for the drawing code to set.
const DefaultSource kDefaults[] = {
    {kProgramPositionTextureColor,
     "attribute vec4 a_position;\n"
     "attribute vec2 a_texCoord;\n"
     "attribute vec4 a_color;\n"
     "uniform mat4 u_MVPMatrix;\n"
     "varying lowp vec4 v_color;\n"
     "varying mediump vec2 v_texCoord;\n"
     "void main() {\n"
     "    gl_Position = u_MVPMatrix * a_position;\n"
     "    v_color = a_color;\n"
     "    v_texCoord = a_texCoord;\n"
     "}\n",
     "precision mediump float;\n"
     "varying lowp vec4 v_color;\n"
     "varying vec2 v_texCoord;\n"
     "uniform sampler2D u_texture;\n"
     "void main() {\n"
     "    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);\n"
     "}\n"},
    {kProgramPositionTexture,
     "attribute vec4 a_position;\n"
     "attribute vec2 a_texCoord;\n"
     "uniform mat4 u_MVPMatrix;\n"
     "varying mediump vec2 v_texCoord;\n"
     "void main() {\n"
     "    gl_Position = u_MVPMatrix * a_position;\n"
     "    v_texCoord = a_texCoord;\n"
     "}\n",
     "precision mediump float;\n"
     "varying vec2 v_texCoord;\n"
     "uniform sampler2D u_texture;\n"
     "void main() {\n"
     "    gl_FragColor = texture2D(u_texture, v_texCoord);\n"
     "}\n"},
    {kProgramPositionColor,
     "attribute vec4 a_position;\n"
     "attribute vec4 a_color;\n"
     "uniform mat4 u_MVPMatrix;\n"
     "varying lowp vec4 v_color;\n"
     "void main() {\n"
     "    gl_Position = u_MVPMatrix * a_position;\n"
     "    v_color = a_color;\n"
     "}\n",
     "precision mediump float;\n"
     "varying lowp vec4 v_color;\n"
     "void main() {\n"
     "    gl_FragColor = v_color;\n"
     "}\n"},
    {kProgramPositionUColor,
     "attribute vec4 a_position;\n"
     "uniform mat4 u_MVPMatrix;\n"
     "uniform float u_pointSize;\n"
     "void main() {\n"
     "    gl_Position = u_MVPMatrix * a_position;\n"
     "    gl_PointSize = u_pointSize;\n"
     "}\n",
     "precision mediump float;\n"
     "uniform vec4 u_color;\n"
     "void main() {\n"
     "    gl_FragColor = u_color;\n"
     "}\n"},
};

bool isDefaultKey(const std::string& key) {
    // Compares the text, not the pointers, so a key built at run time matches as well.
    for (const auto& d : kDefaults)
        if (key == d.key) return true;
    return false;
}

} // namespace

ProgramCache& ProgramCache::shared() {
    static ProgramCache* cache = new ProgramCache();  // lives for the process
    return *cache;
}

void ProgramCache::loadDefaultShaders() {
    if (defaultsLoaded_) return;
    // Set before building, so a program that fails is not tried again by each later lookup;
    // purge() or a reload gives it another chance.
    defaultsLoaded_ = true;
    for (const auto& d : kDefaults) {
        // A program already added under a default key is kept in place of the built-in one.
        if (programs_.count(d.key)) continue;
        auto* p = new GLProgram();
        p->bindStandardAttributes();
        if (!p->initWithSources(d.vertex, d.fragment) || !p->link())
            logTag("ProgramCache", "default program %s failed: %s", d.key, p->log().c_str());
        // A failed program is stored too, so a non-null result from programForKey() may be
        // unlinked; isLinked() tells.
        addProgram(p, d.key);
        // The cache has retained the program, so the creator's reference is given up here.
        p->release();
    }
}

void ProgramCache::reloadDefaultShaders() {
    if (!defaultsLoaded_) {
        loadDefaultShaders();
        return;
    }
    // Only the default keys are rebuilt; programs under other keys are left alone.
    for (const auto& d : kDefaults) {
        auto it = programs_.find(d.key);
        if (it == programs_.end()) continue;
        if (!it->second->reload())
            logTag("ProgramCache", "default program %s failed to reload: %s", d.key, it->second->log().c_str());
    }
}

GLProgram* ProgramCache::programForKey(const std::string& key) {
    if (!defaultsLoaded_ && isDefaultKey(key)) loadDefaultShaders();
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ProgramCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retaining before the release below keeps the object alive when the same program is added
    // again under its own key.
    program->retain();
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_.emplace(key, program);
    }
}

void ProgramCache::purge() {
    // A program someone else has retained survives this. Clearing the flag lets the next request
    // for a default key build the set again.
    for (auto& e : programs_) e.second->release();
    programs_.clear();
    defaultsLoaded_ = false;
}

} // namespace platform
