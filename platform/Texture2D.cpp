/*
 * Owns one GL texture name and replaces it only after a new upload has succeeded. Every way of
 * filling the texture ends in upload(), which works on a fresh name and deletes the former one
 * last, so a failed init leaves the old texture usable. A texture from a file remembers its path
 * for reload(), one from memory keeps a premultiplied copy, and each init drops the other's
 * record.
 */
#include "platform/Texture2D.h"

#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/Image.h"

#include <cstdio>

namespace platform {

namespace {

// Clears the GL error flags, returning the first one.
GLenum takeGlError() {
    GLenum first = GL_NO_ERROR;
    // GL can hold several error flags and glGetError clears one per call, so it is asked until
    // none is left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (first == GL_NO_ERROR) first = e;
    }
    return first;
}

} // namespace

Texture2D::~Texture2D() {
    deleteName();
    delete kept_;
    safeRelease(program_);
}

void Texture2D::deleteName() {
    if (name_) GLStateCache::deleteTexture(name_);
    name_ = 0;
}

bool Texture2D::initWithFile(const std::string& path, std::string& error) {
    Image image;
    if (!image.initWithPngFile(path, Image::Alpha::Premultiplied)) {
        error = image.error();
        return false;
    }
    return initWithDecodedFile(path, image, error);
}

bool Texture2D::initWithDecodedFile(const std::string& path, const Image& image, std::string& error) {
    if (!upload(image, error)) return false;
    path_ = path;
    delete kept_;
    kept_ = nullptr;
    return true;
}

bool Texture2D::initWithImage(const Image& image, std::string& error) {
    // The copy leaves the caller's image as it was and becomes the pixels that reload() uploads.
    Image* copy = new Image(image);
    copy->premultiply();
    if (!upload(*copy, error)) {
        delete copy;
        return false;
    }
    path_.clear();
    delete kept_;
    kept_ = copy;
    return true;
}

bool Texture2D::reload(std::string& error) {
    // Must come before upload(), which ends by deleting name_: in the new context the old number
    // may belong to another texture, even the one just generated.
    name_ = 0;  // went with the old context
    if (kept_) return upload(*kept_, error);
    Image image;
    if (!image.initWithPngFile(path_, Image::Alpha::Premultiplied)) {
        error = image.error();
        return false;
    }
    return upload(image, error);
}

bool Texture2D::upload(const Image& image, std::string& error) {
    if (image.empty()) {
        error = "empty image";
        return false;
    }
    takeGlError();  // what others left is not ours to report
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (image.width() > unsigned(maxSize) || image.height() > unsigned(maxSize))) {
        error = "image " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                " exceeds the GL limit of " + std::to_string(maxSize);
        return false;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) {
        error = "glGenTextures failed";
        takeGlError();
        return false;
    }
    GLStateCache::bindTexture2D(name);
    // Rows are packed at width * 4 bytes; an alignment of 8 left by other code would misread odd
    // widths.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL ES 2.0 samples sizes that are not powers of two as black unless the filter uses no
    // mipmaps and both wraps clamp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(image.width()), GLsizei(image.height()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels().data());
    if (GLenum e = takeGlError(); e != GL_NO_ERROR) {
        GLStateCache::deleteTexture(name);
        takeGlError();
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%04X", e);
        error = std::string("GL error ") + hex + " uploading the texture";
        return false;
    }
    deleteName();
    name_ = name;
    width_ = image.width();
    height_ = image.height();
    maxS_ = maxT_ = 1;
    return true;
}

void Texture2D::setShaderProgram(GLProgram* program) { assignRetained(program_, program); }

} // namespace platform
