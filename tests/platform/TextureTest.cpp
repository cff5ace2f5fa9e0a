// The engine's textures and texture cache on a real GL ES 2.0 context; the
// texels are read back through a framebuffer.
#include "platform/FileUtils.h"
#include "platform/GLStateCache.h"
#include "platform/Image.h"
#include "platform/Texture2D.h"
#include "platform/TextureCache.h"

#include "PixelArt.h"
#include "TempDir.h"
#include "TestGl.h"

#include <gtest/gtest.h>

using namespace platform;
using vqtest::Rgba;

namespace {

// The texels of a texture, rows top first as the image had them.
std::vector<Rgba> texels(const Texture2D* t) {
    // OpenGL ES 2.0 has no call that reads a texture directly, so the texture is attached to a
    // temporary framebuffer and read from there. The context that owns the texture must be
    // current.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name(), 0);
    // Sized before the status check, so an incomplete framebuffer still gives a vector of the full
    // length, holding default pixels, and texel() stays within it.
    std::vector<Rgba> out(std::size_t(t->pixelsWide()) * t->pixelsHigh());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GLsizei(t->pixelsWide()), GLsizei(t->pixelsHigh()), GL_RGBA, GL_UNSIGNED_BYTE,
                     out.data());
    }
    // Framebuffer 0 is bound again so that later GL work does not go to the temporary one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return out;  // row 0 of the texture is the image's first row
}

// Pixels lie row after row: in a 6 by 4 texture, (5, 3) is index 3 * 6 + 5 = 23, the last of 24.
// Nothing checks the range, so x and y must be inside the texture.
Rgba texel(const std::vector<Rgba>& px, const Texture2D* t, unsigned x, unsigned y) {
    return px[std::size_t(y) * t->pixelsWide() + x];
}

// Each test gets its own context and directory. The context is a member, so it still exists while
// TearDown removes textures, and it is destroyed after the directory.
struct TextureFixture : ::testing::Test {
    vqtest::GlContext gl{16, 16};
    vqtest::TempDir dir;
    // The state cache outlives a test while the context does not, so what it remembers of the
    // previous context's bindings must be dropped before any GL work.
    void SetUp() override { GLStateCache::invalidate(); }
    void TearDown() override {
        TextureCache::shared().removeAllTextures();
        // Checked after the removal, so a GL error left by the test body or by deleting the
        // textures fails the test.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    std::string writeImage(const std::string& name, const Image& img) {
        EXPECT_TRUE(img.savePngFile(dir.file(name)));
        return dir.file(name);
    }
};

// Six by four, so that swapped width and height show up, with a distinct colour in each corner to
// reveal flipped rows. One pixel is translucent because premultiplying leaves opaque ones
// unchanged.
Image translucentQuadrants() {
    return vqtest::makeImage(6, 4, [](unsigned x, unsigned y) {
        Rgba c = vqtest::quadrant(x, y, 6, 4);
        if (x == 0 && y == 0) c = Rgba{200, 100, 50, 128};
        return c;
    });
}

} // namespace

TEST_F(TextureFixture, FileTexturesHoldPremultipliedPixels) {
    Texture2D* t = TextureCache::shared().addImage(writeImage("q.png", translucentQuadrants()));
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->name(), 0u);
    EXPECT_EQ(t->pixelsWide(), 6u);
    EXPECT_EQ(t->pixelsHigh(), 4u);
    EXPECT_EQ(t->maxS(), 1.f);
    EXPECT_EQ(t->maxT(), 1.f);
    auto px = texels(t);
    // The pixel written as 200, 100, 50 with alpha 128 is scaled by 128/255: 100.4, 50.2 and 25.1,
    // stored as 100, 50 and 25.
    EXPECT_EQ(texel(px, t, 0, 0), (Rgba{100, 50, 25, 128}));
    EXPECT_EQ(texel(px, t, 5, 0), vqtest::kGreen);
    EXPECT_EQ(texel(px, t, 0, 3), vqtest::kBlue);
    EXPECT_EQ(texel(px, t, 5, 3), vqtest::kWhite);
}

TEST_F(TextureFixture, OneTexturePerKeyHeldByTheCache) {
    TextureCache& cache = TextureCache::shared();
    const std::string path = writeImage("a.png", vqtest::quadrantImage(4, 4));
    Texture2D* t = cache.addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.addImage(path), t);
    EXPECT_EQ(cache.textureForKey(path), t);
    // The count is still 1 after two addImage calls: the cache owns the only reference and callers
    // borrow the pointer. Code that keeps a texture past its removal from the cache must retain
    // it.
    EXPECT_EQ(t->retainCount(), 1u);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_NE(cache.describe().find(path), std::string::npos);

    // The count goes to 2 here and back to 1 when the cache lets go. The release below drops the
    // last reference, so t must not be used after it.
    t->retain();
    cache.removeTexture(t);
    EXPECT_EQ(t->retainCount(), 1u);
    EXPECT_EQ(cache.textureForKey(path), nullptr);
    t->release();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureFixture, TexturesComeFromThePackage) {
    // The build's placeholder art is in the package.
    Texture2D* t = TextureCache::shared().addImage("LoadingScreen-hd.png");
    ASSERT_NE(t, nullptr);
    Image img;
    // The same file is decoded separately to get the expected size, so the art can change without
    // breaking the test.
    ASSERT_TRUE(img.initWithPngFile("LoadingScreen-hd.png")) << img.error();
    EXPECT_EQ(t->pixelsWide(), img.width());
    EXPECT_EQ(t->pixelsHigh(), img.height());
}

TEST_F(TextureFixture, BadFilesLoadNothingAndAreReportedOnce) {
    vqtest::writeFile(dir.file("text.png"), "not an image at all");
    std::string good;
    ASSERT_TRUE(vqtest::quadrantImage(4, 4).encodePng(good));
    // Half of a real PNG still starts with a valid signature, so it fails later in decoding than
    // the plain text file does.
    vqtest::writeFile(dir.file("cut.png"), good.substr(0, good.size() / 2));
    for (const std::string& path : {dir.file("missing.png"), dir.file("text.png"), dir.file("cut.png"),
                                    std::string("NoSuchAtlas-hd.png")}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(TextureCache::shared().addImage(path), nullptr) << path;
        EXPECT_EQ(TextureCache::shared().addImage(path), nullptr) << path;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(path), std::string::npos) << log;
        // The first and last occurrence are at the same position, so the second failed call added
        // no line of its own.
        EXPECT_EQ(log.find("cannot load"), log.rfind("cannot load")) << "reported once: " << log;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    EXPECT_EQ(TextureCache::shared().count(), 0u);
    // Once the file is there it loads.
    writeImage("missing.png", vqtest::quadrantImage(4, 4));
    EXPECT_NE(TextureCache::shared().addImage(dir.file("missing.png")), nullptr);
}

TEST_F(TextureFixture, APreparedFileUploadsTheSamePixelsAndBadOnesAreReportedAsEver) {
    TextureCache& cache = TextureCache::shared();
    const std::string path = writeImage("q.png", translucentQuadrants());
    cache.prepareImage(path);
    cache.prepareImage(path);  // once per key
    EXPECT_EQ(cache.preparedCount(), 1u);
    Texture2D* t = cache.addImage(path);
    ASSERT_NE(t, nullptr);
    // addImage uses up the prepared entry, so the count falls from 1 to 0.
    EXPECT_EQ(cache.preparedCount(), 0u);
    EXPECT_EQ(t->path(), path);  // read again from its file after a lost context
    auto px = texels(t);
    EXPECT_EQ(texel(px, t, 0, 0), (Rgba{100, 50, 25, 128}));
    EXPECT_EQ(texel(px, t, 5, 3), vqtest::kWhite);
    cache.prepareImage(path);  // held already: nothing to prepare
    EXPECT_EQ(cache.preparedCount(), 0u);

    vqtest::writeFile(dir.file("text.png"), "not an image at all");
    for (const std::string& bad : {dir.file("missing.png"), dir.file("text.png")}) {
        // Prepared before the capture starts, so the message looked for below has to come from
        // addImage, on the calling side.
        cache.prepareImage(bad);
        testing::internal::CaptureStderr();
        EXPECT_EQ(cache.addImage(bad), nullptr) << bad;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(bad), std::string::npos) << log;
    }
    // Failed files leave no prepared entry behind either.
    EXPECT_EQ(cache.preparedCount(), 0u);
}

TEST_F(TextureFixture, RecreatedContextGetsTheSamePixelsBack) {
    TextureCache& cache = TextureCache::shared();
    Texture2D* fromFile = cache.addImage(writeImage("q.png", translucentQuadrants()));
    ASSERT_NE(fromFile, nullptr);
    // Made outside the cache, so the test owns its single reference: it reloads this texture
    // itself and releases it at the end.
    Texture2D* fromMemory = new Texture2D();
    std::string error;
    ASSERT_TRUE(fromMemory->initWithImage(vqtest::quadrantImage(8, 2), error)) << error;
    int rebuilt = 0;
    const int key = cache.addReloadable([&rebuilt] { ++rebuilt; });
    // Read from the first context; after recreate() these copies are all that is left to compare
    // with.
    const auto fileBefore = texels(fromFile), memoryBefore = texels(fromMemory);

    gl.recreate();
    // Must come before the reload: otherwise the state cache could skip a bind that it believes is
    // still in force from the old context.
    GLStateCache::invalidate();
    cache.reloadAllTextures();
    fromMemory->reload(error);
    EXPECT_NE(fromFile->name(), 0u);
    EXPECT_EQ(texels(fromFile), fileBefore);
    EXPECT_EQ(texels(fromMemory), memoryBefore);
    EXPECT_EQ(rebuilt, 1);
    // The callback holds a reference to the local counter, so it is taken out before the test
    // returns; a later reload would otherwise write to a variable that is gone.
    cache.removeReloadable(key);
    fromMemory->release();
}

TEST_F(TextureFixture, AFileGoneAtReloadLeavesAnEmptyTexture) {
    const std::string path = writeImage("gone.png", vqtest::quadrantImage(4, 4));
    Texture2D* t = TextureCache::shared().addImage(path);
    ASSERT_NE(t, nullptr);
    // Deleted only after the texture was loaded, so the first load succeeds and just the reload
    // finds nothing.
    std::remove(path.c_str());
    gl.recreate();
    GLStateCache::invalidate();
    testing::internal::CaptureStderr();
    TextureCache::shared().reloadAllTextures();
    const std::string log = testing::internal::GetCapturedStderr();
    // The texture object stays valid but has name 0, not the name it had in the lost context,
    // which could belong to another texture in the new one.
    EXPECT_EQ(t->name(), 0u);
    EXPECT_NE(log.find("cannot reload"), std::string::npos) << log;
}
