#pragma once

#include "platform/Object.h"

#include <GLES2/gl2.h>

#include <string>

namespace platform {

class GLProgram;
class Image;

// The engine's texture: one GL texture made from a PNG file, with the size of
// its image, the largest texture coordinates and the program it is drawn with.
// Pixels are uploaded with premultiplied alpha (the engine draws with
// GL_ONE, GL_ONE_MINUS_SRC_ALPHA). GL thread only.
class Texture2D : public Object {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // Decodes the file (a file-system path or a package name) and uploads it.
    // False, with the reason in `error`, leaving no GL error behind.
    bool initWithFile(const std::string& path, std::string& error);
    // As initWithFile, with the file's pixels already decoded, premultiplied.
    bool initWithDecodedFile(const std::string& path, const Image& image, std::string& error);
    // Uploads an image that is already decoded (premultiplied when it is not yet).
    bool initWithImage(const Image& image, std::string& error);

    // After the GL context was recreated: the old GL name is gone; reads the
    // file again into a new one. Textures made from an image in memory keep
    // their pixels for this.
    bool reload(std::string& error);

    GLuint name() const { return name_; }
    unsigned pixelsWide() const { return width_; }
    unsigned pixelsHigh() const { return height_; }
    // The whole image is the texture: both are 1.
    float maxS() const { return maxS_; }
    float maxT() const { return maxT_; }
    const std::string& path() const { return path_; }

    GLProgram* shaderProgram() const { return program_; }
    // Retains the program, releasing the former one.
    void setShaderProgram(GLProgram* program);

private:
    bool upload(const Image& image, std::string& error);
    void deleteName();

    GLuint name_ = 0;
    unsigned width_ = 0, height_ = 0;
    float maxS_ = 1, maxT_ = 1;
    std::string path_;
    Image* kept_ = nullptr;  // pixels of a texture made from memory
    GLProgram* program_ = nullptr;
};

} // namespace platform
