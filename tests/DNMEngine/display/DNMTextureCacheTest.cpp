// The framework's texture cache over the engine's, on a real GL context, with
// the documents folder of the host's Java side.
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/GLStateCache.h"
#include "platform/String.h"
#include "platform/Texture2D.h"
#include "platform/TextureCache.h"

#include "PixelArt.h"
#include "TempDir.h"
#include "TestGl.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace dunmere;
using vqtest::Rgba;

namespace {

// Each test gets its own GL context, made before SetUp and destroyed after TearDown. The caches
// are shared by the whole process and outlive it, so TearDown has to empty them while the context
// they drew from is still there.
struct TextureCacheFixture : ::testing::Test {
    vqtest::GlContext gl{32, 32};
    DNMTextureCache* cache = DNMTextureCache::GetInstance();

    void SetUp() override {
        vqtest::jvm();
        EngineUtils::GetInstance()->setIsHDDisplay(true);
        vqtest::pixelSpace(gl.width(), gl.height());
        gl.clear(vqtest::kBlack);
    }
    void TearDown() override {
        // The framework's handles go first because each holds a reference to its engine texture.
        // Emptying the engine's cache afterwards drops the remaining reference, so the GL textures
        // are freed in this context.
        cache->forceRemoveAllTextures();
        platform::TextureCache::shared().removeAllTextures();
        DNMShaderCache::purgeSharedShaderCache();
        // Files left behind would be found by later tests, since the documents folder is searched
        // ahead of the package. A file that a test already deleted just makes remove fail, and
        // that result is ignored.
        for (const std::string& f : written) std::remove(f.c_str());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // A PNG in the documents folder, where downloaded assets are saved.
    void document(const std::string& name, const platform::Image& img) {
        const std::string path = vqtest::documentsDir() + "/" + name;
        ASSERT_TRUE(img.savePngFile(path));
        // Noted only once the file has been saved, so TearDown deletes what this fixture wrote.
        written.push_back(path);
    }
    // Draws the whole texture of a handle over the surface.
    void drawAll(DNMTexture2D* handle) {
        // The texture is used without a null check, so callers assert that the handle has one
        // first.
        platform::Texture2D* t = handle->getTexture();
        DNMRectangle r;
        r.CreateFrom(0, 0, float(t->pixelsWide()), float(t->pixelsHigh()));
        DNMVector2 at;
        // The scale stretches the texture to the 32-pixel surface whatever its size: an 8 x 8
        // image is drawn at 32 / 8 = 4 times.
        DNMTextureDrawer::drawStretchedTextureAtPosition(t, &r, &at, 32.f / t->pixelsWide(),
                                                         32.f / t->pixelsHigh(), false, false, 1, false, {}, false,
                                                         1, 1, 1, 1);
    }
    std::vector<std::string> written;
};

// A single colour is enough where a test tells images apart by their size or only counts their
// uses.
platform::Image solid(unsigned size, Rgba c) {
    return vqtest::makeImage(size, size, [c](unsigned, unsigned) { return c; });
}

} // namespace

TEST_F(TextureCacheFixture, UseCountsPairLoadsAndUnloads) {
    document("Counted-hd.png", solid(4, vqtest::kRed));
    struct Step {
        char op;  // l load, u unload, c clean-up
        int count;
    };
    const std::vector<std::vector<Step>> cases = {
        {{'l', 1}, {'l', 2}, {'u', 1}, {'c', 1}},            // still used: kept
        {{'l', 1}, {'u', 0}, {'u', 0}, {'l', 1}},            // a count never drops below 0
        {{'l', 1}, {'u', 0}, {'c', -1}},                     // freed
        {{'u', -1}, {'c', -1}, {'l', 1}},                    // unknown names change nothing
    };
    // Each step is followed by the count it must leave, where -1 means the cache has no entry of
    // that name. In the third case the unload leaves an entry with count 0, and only the clean-up
    // removes it.
    for (const auto& steps : cases) {
        for (const Step& s : steps) {
            if (s.op == 'l') DNMTextureCache::LoadTexture("Counted");
            if (s.op == 'u') DNMTextureCache::UnloadTexture("Counted");
            if (s.op == 'c') DNMTextureCache::CleanUpTextures();
            EXPECT_EQ(cache->useCountOf("Counted"), s.count);
        }
        // Brings the name back to "unknown", which the last case relies on: its first unload
        // expects -1, not 0.
        cache->forceRemoveAllTextures();
    }
}

TEST_F(TextureCacheFixture, ReloadingAnUnloadedNameReadsNothing) {
    document("Again-hd.png", solid(4, vqtest::kRed));
    DNMTexture2D* first = DNMTextureCache::LoadTexture(platform::String::create("Again"));
    platform::Texture2D* engine = first->getTexture();
    ASSERT_NE(engine, nullptr);
    DNMTextureCache::UnloadTexture("Again");
    // With the file gone, the second load can succeed only from memory. The same handle and the
    // same engine texture must come back.
    std::remove((vqtest::documentsDir() + "/Again-hd.png").c_str());
    EXPECT_EQ(DNMTextureCache::LoadTexture("Again"), first);
    EXPECT_EQ(first->getTexture(), engine);
    EXPECT_EQ(DNMTextureCache::GetTextureWithName(platform::String::create("Again")), first);
    // The count went 1, 0, 1: the reload revives the idle entry and does not add a second one.
    EXPECT_EQ(cache->useCountOf("Again"), 1);
}

TEST_F(TextureCacheFixture, NamesGetTheResolutionSuffixAndDocumentsWin) {
    // The two files differ in width, 8 against 4, so the loaded texture itself shows which one was
    // read.
    document("Sized-hd.png", solid(8, vqtest::kRed));
    document("Sized.png", solid(4, vqtest::kBlue));
    DNMTexture2D* hd = DNMTextureCache::LoadTexture("Sized");
    EXPECT_EQ(hd->getFileName(), "Sized-hd.png");
    ASSERT_NE(hd->getTexture(), nullptr);
    EXPECT_EQ(hd->getTexture()->pixelsWide(), 8u);
    // The cache gives the texture the framework's own shader program at load, so drawing needs no
    // further set-up.
    EXPECT_EQ(hd->getTexture()->shaderProgram(), DNMShaderCache::sharedShaderCache()->getShader());
    cache->forceRemoveAllTextures();

    // The flag belongs to the process-wide utilities, so it is put back right after the load,
    // before an assertion could leave the test early.
    EngineUtils::GetInstance()->setIsHDDisplay(false);
    DNMTexture2D* sd = DNMTextureCache::LoadTexture("Sized");
    EngineUtils::GetInstance()->setIsHDDisplay(true);
    EXPECT_EQ(sd->getFileName(), "Sized.png");
    ASSERT_NE(sd->getTexture(), nullptr);
    EXPECT_EQ(sd->getTexture()->pixelsWide(), 4u);
    cache->forceRemoveAllTextures();

    // The package has the placeholder "LoadingScreen"; a downloaded copy wins.
    DNMTexture2D* packaged = DNMTextureCache::LoadTexture("LoadingScreen");
    ASSERT_NE(packaged->getTexture(), nullptr);
    EXPECT_EQ(packaged->getTexture()->path(), "LoadingScreen-hd.png");
    // The packaged picture must be wider than 2 pixels, or the 2-pixel download below could not be
    // told from it.
    EXPECT_GT(packaged->getTexture()->pixelsWide(), 2u);
    // The entry must go before the download is tried, since a name already loaded is answered from
    // memory without looking for a file.
    cache->forceRemoveAllTextures();
    document("LoadingScreen-hd.png", solid(2, vqtest::kGreen));
    DNMTexture2D* downloaded = DNMTextureCache::LoadTexture("LoadingScreen");
    ASSERT_NE(downloaded->getTexture(), nullptr);
    EXPECT_EQ(downloaded->getTexture()->pixelsWide(), 2u);
}

TEST_F(TextureCacheFixture, CleanUpFreesWhatNoOneUses) {
    document("A-hd.png", solid(4, vqtest::kRed));
    document("B-hd.png", solid(4, vqtest::kBlue));
    DNMTexture2D* a = DNMTextureCache::LoadTexture("A");
    DNMTexture2D* b = DNMTextureCache::LoadTexture("B");
    platform::Texture2D* engineA = a->getTexture();
    platform::Texture2D* engineB = b->getTexture();
    ASSERT_TRUE(engineA && engineB);
    // Copied now because the clean-up destroys this texture, and its path could not be read
    // afterwards.
    const std::string keyA = engineA->path();
    EXPECT_EQ(engineA->retainCount(), 2u);  // the engine's cache and the handle
    // B now has three holders: the engine's cache, the handle and this test. The clean-up drops
    // the handle's reference from both textures, which leaves A with the cache alone and B with
    // two. That difference decides which one the engine gives up.
    engineB->retain();                      // someone else still draws B
    DNMTextureCache::UnloadTexture("A");
    DNMTextureCache::UnloadTexture("B");
    DNMTextureCache::CleanUpTextures();
    EXPECT_EQ(DNMTextureCache::GetTextureWithName("A"), nullptr);
    EXPECT_EQ(DNMTextureCache::GetTextureWithName("B"), nullptr);
    auto& engine = platform::TextureCache::shared();
    EXPECT_EQ(engine.textureForKey(keyA), nullptr);  // destroyed
    EXPECT_EQ(engine.textureForKey(engineB->path()), engineB);  // kept for its other holder
    EXPECT_EQ(engineB->retainCount(), 2u);
    // Returns the test's own reference. The one left is the engine cache's, which TearDown
    // releases.
    engineB->release();
}

TEST_F(TextureCacheFixture, AMissingTextureIsCountedReportedOnceAndDrawsNothing) {
    // The capture spans two loads with a clean-up between them, so the second load starts without
    // an entry and could report the missing file again.
    testing::internal::CaptureStderr();
    DNMTextureCache::LoadTexture("NoSuchArt");
    DNMTextureCache::UnloadTexture("NoSuchArt");
    DNMTextureCache::CleanUpTextures();
    DNMTexture2D* again = DNMTextureCache::LoadTexture("NoSuchArt");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("NoSuchArt-hd.png"), std::string::npos) << log;
    // The first and last occurrence being the same means the name was logged exactly once; the
    // check above has already shown that it occurs.
    EXPECT_EQ(log.find("NoSuchArt"), log.rfind("NoSuchArt")) << "reported once: " << log;
    // A missing file still yields a handle, with a null texture inside. Callers can keep it and
    // pair loads with unloads as usual, and the steps below must accept the null texture.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTexture(), nullptr);
    EXPECT_EQ(cache->useCountOf("NoSuchArt"), 1);
    EXPECT_EQ(DNMTextureCache::GetTextureWithName("NoSuchArt"), again);
    DNMTextureCache::ResetShader();  // passes the entry by
    DNMTextureDrawer::drawStretchedTextureAtPosition(again->getTexture(), nullptr, nullptr, 1, 1, false, false, 1,
                                                     false, {}, false, 1, 1, 1, 1);
    again->UnloadMaskTexture();
    // The surface was cleared to black in SetUp, so a count of zero other pixels proves that the
    // draw left no mark.
    EXPECT_EQ(vqtest::countNot(gl.pixels(), 32, vqtest::kBlack, 0, 0, 32, 32), 0);
}

TEST_F(TextureCacheFixture, ARecreatedContextShowsTheSamePixels) {
    document("Scene-hd.png", vqtest::quadrantImage(8, 8));
    DNMTexture2D* handle = DNMTextureCache::LoadTexture("Scene");
    ASSERT_NE(handle->getTexture(), nullptr);
    drawAll(handle);
    const auto before = gl.pixels();
    // A known colour at one point guards the comparison at the end, which would also hold if both
    // draws had produced nothing.
    EXPECT_EQ(gl.pixel(4, 28), vqtest::kRed);

    // What the renderer start-up does for a new context, then the frame's reset.
    gl.recreate();
    // The state cache still describes bindings of the old context. Unless it is cleared, it could
    // skip calls that the new context needs.
    platform::GLStateCache::invalidate();
    // The engine fills its existing texture objects again, so the handle's pointer stays good and
    // the scene is not loaded a second time.
    platform::TextureCache::shared().reloadAllTextures();
    vqtest::pixelSpace(gl.width(), gl.height());
    // The programs were lost with the old context too. This points the cached textures at the
    // newly built one, which the next check compares.
    DNMTextureCache::ResetShader();
    EXPECT_EQ(handle->getTexture()->shaderProgram(), DNMShaderCache::sharedShaderCache()->getShader());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    gl.clear(vqtest::kBlack);
    drawAll(handle);
    EXPECT_EQ(gl.pixels(), before);
}
