// Sprite atlases: frames in points, animations named after folders, each file
// read once; bad files load nothing and are reported.
#include "DNMEngine/display/DNMRectangle.h"
#include "DNMEngine/display/DNMSpriteAnimation.h"
#include "DNMEngine/display/DNMSpriteFrame.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Array.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/String.h"

#include "TempDir.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

using namespace dunmere;
using platform::String;

namespace {

// Tests fill this by position, so the order of the members matters: {"S/a.png", 4, 6, 20, 60, 30,
// 100, 2, 10} is x 4, y 6, w 20, h 60, then the untrimmed size 30 x 100 and the trim offset 2, 10.
// Values are in atlas pixels.
struct F {
    std::string filename;
    float x = 0, y = 0, w = 10, h = 10;
    float sw = 10, sh = 10, tx = 0, ty = 0;
    bool rotated = false;
};

// The filename goes in without escaping, so a caller must escape it for JSON itself. The w and h
// serve both as the frame's size and as the trimmed size inside the source image.
std::string frameJson(const F& f) {
    std::ostringstream o;
    o << "{\"filename\":\"" << f.filename << "\",\"frame\":{\"x\":" << f.x << ",\"y\":" << f.y << ",\"w\":" << f.w
      << ",\"h\":" << f.h << "},\"rotated\":" << (f.rotated ? "true" : "false")
      << ",\"trimmed\":true,\"spriteSourceSize\":{\"x\":" << f.tx << ",\"y\":" << f.ty << ",\"w\":" << f.w
      << ",\"h\":" << f.h << "},\"sourceSize\":{\"w\":" << f.sw << ",\"h\":" << f.sh << "}}";
    return o.str();
}

std::string atlasJson(const std::vector<F>& frames, const std::string& image = "Atlas-hd.png") {
    std::string s = "{\"frames\":[";
    for (std::size_t i = 0; i < frames.size(); ++i) s += (i ? "," : "") + frameJson(frames[i]);
    return s + "],\"meta\":{\"app\":\"x\",\"image\":\"" + image + "\",\"size\":{\"w\":512,\"h\":512}}}";
}

String* str(const std::string& s) { return String::create(s); }

DNMSpriteAnimation* animation(const std::string& name) {
    return DNMSpriteFrameCache::GetInstance()->SpriteAnimationByName(str(name));
}

// A null array gives an empty list, so callers of add() cannot tell a refused atlas from one that
// created nothing. The cast is unchecked and relies on the elements being strings.
std::vector<std::string> names(platform::Array* a) {
    std::vector<std::string> out;
    if (a)
        for (platform::Object* o : *a) out.push_back(static_cast<String*>(o)->getString());
    return out;
}

// The cache is a singleton that outlives each test, so files and animations left by one test would
// show up in the next. SetUp also puts the HD flag back on, which the "-hd" file names and the
// halved values in these tests depend on.
struct AtlasFixture : ::testing::Test {
    DNMSpriteFrameCache* cache = DNMSpriteFrameCache::GetInstance();
    platform::ScopedAutoreleasePool pool;
    std::vector<std::string> written;

    void SetUp() override {
        vqtest::jvm();
        EngineUtils::GetInstance()->setIsHDDisplay(true);
    }
    void TearDown() override {
        for (const std::string& f : written) std::remove(f.c_str());
        cache->Dealloc();  // a fresh animation table for the next test
    }
    // A test may write the same name twice to replace the file. The path is then listed twice, and
    // the second remove at teardown fails without effect because its result is ignored.
    void document(const std::string& name, const std::string& text) {
        const std::string path = vqtest::documentsDir() + "/" + name;
        vqtest::writeFile(path, text);
        written.push_back(path);
    }
    // Adds the text and releases the returned names.
    std::vector<std::string> add(const std::string& text) {
        platform::Array* created = cache->AddFramesFromDict(text.c_str());
        // The names are copied out before the array is released, as its strings may go with it.
        std::vector<std::string> out = names(created);
        platform::safeRelease(created);
        return out;
    }
};

} // namespace

TEST_F(AtlasFixture, HdValuesAreHalvedIntoPoints) {
    add(atlasJson({{"GamePlayScreen/btnDeal.png", 100, 40, 64, 32, 80, 48, 6, 10, true}}, "GamePlayScreen-hd.png"));
    DNMSpriteAnimation* a = animation("GamePlayScreen");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getTextureName()->getString(), "GamePlayScreen");
    EXPECT_EQ(a->getSourceWidth(), 40.f);
    EXPECT_EQ(a->getSourceHeight(), 24.f);
    ASSERT_EQ(a->count(), 1);
    DNMSpriteFrame* f = a->FrameAtIndex(0);
    EXPECT_EQ(f->getName()->getString(), "btnDeal");
    const DNMRectangle* r = f->getRectangle();
    EXPECT_EQ(r->x, 50.f);
    EXPECT_EQ(r->y, 20.f);
    EXPECT_EQ(r->width, 32.f);
    EXPECT_EQ(r->height, 16.f);
    EXPECT_TRUE(f->isRotated());
    EXPECT_EQ(f->getOffset().x, 3.f);
    // In pixels the trimmed image ends 10 + 32 = 42 below the top of a 48 high source, which
    // leaves 6 under it, or 3 points. The rectangle keeps its width and height unswapped although
    // the frame is rotated.
    EXPECT_EQ(f->getOffset().y, 24.f - (16.f + 5.f));  // from the bottom
    EXPECT_EQ(f->getSourceSize(), platform::Size(40, 24));
}

TEST_F(AtlasFixture, WithoutHdValuesStayAndTheOffsetCountsFromTheBottom) {
    EngineUtils::GetInstance()->setIsHDDisplay(false);
    add(atlasJson({{"S/a.png", 4, 6, 20, 60, 30, 100, 2, 10}}));
    // The flag is back on before anything is read, yet the width below is still 20 and not 10, so
    // the values do not follow the flag after the atlas has been added.
    EngineUtils::GetInstance()->setIsHDDisplay(true);
    DNMSpriteFrame* f = animation("S")->FrameAtIndex(0);
    EXPECT_EQ(f->getRectangle()->width, 20.f);
    // The source is 100 high and the image covers 10 to 70 from the top, so 100 - (60 + 10) = 30
    // remain below it.
    EXPECT_EQ(f->getOffset().y, 30.f);
    EXPECT_EQ(f->getOffset().x, 2.f);
}

TEST_F(AtlasFixture, FoldersNameTheAnimations) {
    struct Case {
        const char* filename;
        const char* animation;
        const char* frame;
    } cases[] = {
        {"GamePlayScreen/btnDeal.png", "GamePlayScreen", "btnDeal"},
        {"logo.png", "logo", "logo"},
        {"/root.png", "DNMDefaultRootFolder", "root"},
        {"deep/er/card.png", "deep/er", "card"},
        {"win\\\\dows.png", "win", "dows"},
        {"v1.2/noext", "v1", "v1"},  // the last dot starts the extension
        {"plain", "plain", "plain"},
    };
    std::vector<F> frames;
    for (const Case& c : cases) frames.push_back({c.filename});
    const std::vector<std::string> created = add(atlasJson(frames));
    // The animation names in the table are all different, so one created name is expected per
    // case. A new case that reuses a folder would need this count looked at again.
    EXPECT_EQ(created.size(), std::size(cases));
    for (const Case& c : cases) {
        DNMSpriteAnimation* a = animation(c.animation);
        ASSERT_NE(a, nullptr) << c.filename;
        EXPECT_GE(a->FrameIndexWithName(str(c.frame)), 0) << c.filename;
    }
}

TEST_F(AtlasFixture, FramesOfAFolderKeepTheFileOrder) {
    add(atlasJson({{"Anim/f3.png"}, {"Anim/f1.png"}, {"Other/x.png"}, {"Anim/f2.png"}, {"Anim/f1.png"}}));
    DNMSpriteAnimation* a = animation("Anim");
    // Four of the five frames are in this folder, in the order f3, f1, f2, f1. The repeated f1 is
    // kept as a frame of its own, and index 4 is the first one out of range.
    ASSERT_EQ(a->count(), 4);
    EXPECT_EQ(a->FrameAtIndex(0)->getName()->getString(), "f3");
    EXPECT_EQ(a->FrameAtIndex(2)->getName()->getString(), "f2");
    EXPECT_EQ(a->FrameIndexWithName(str("f1")), 1);  // the first of two
    EXPECT_EQ(a->FrameIndexWithName(str("F1")), -1);
    EXPECT_EQ(a->FrameAtIndex(4), nullptr);
    EXPECT_EQ(a->FrameAtIndex(-1), nullptr);
}

TEST_F(AtlasFixture, AnAtlasIsReadOnce) {
    document("Once-hd.json", atlasJson({{"Once/a.png"}}, "Once-hd.png"));
    cache->LoadSpriteFramesFromFile(str("Once"));
    ASSERT_NE(animation("Once"), nullptr);
    document("Once-hd.json", atlasJson({{"Once/a.png"}, {"Once/b.png"}}, "Once-hd.png"));
    testing::internal::CaptureStderr();
    cache->LoadSpriteFramesFromFile(str("Once"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nOnce-hd.json was already loaded\n");
    // The file on disk now lists two frames, so a count of 1 shows that the second load did not
    // take in the new copy.
    EXPECT_EQ(animation("Once")->count(), 1);

    // Removing it lets the next load read the new copy.
    cache->RemoveSpriteAnimationByName(str("Once-hd"));
    // Removal names the atlas with its "-hd" suffix, while loading takes the bare name.
    EXPECT_EQ(animation("Once"), nullptr);
    cache->LoadSpriteFramesFromFile(str("Once"));
    ASSERT_NE(animation("Once"), nullptr);
    EXPECT_EQ(animation("Once")->count(), 2);
}

TEST_F(AtlasFixture, ASharedFolderBelongsToTheFirstAtlas) {
    document("First-hd.json", atlasJson({{"Shared/a.png", 0, 0, 10, 10, 40, 40}}, "First-hd.png"));
    document("Second-hd.json", atlasJson({{"Shared/b.png", 0, 0, 10, 10, 60, 60}, {"Own/c.png"}}, "Second-hd.png"));
    cache->LoadSpriteFramesFromFile(str("First"));
    cache->LoadSpriteFramesFromFile(str("Second"));
    DNMSpriteAnimation* shared = animation("Shared");
    ASSERT_EQ(shared->count(), 2);
    EXPECT_EQ(shared->getTextureName()->getString(), "First");
    // Half of First's source width of 40. Second's 60 would have given 30, so a later atlas adds
    // its frame but does not change the size or the texture name.
    EXPECT_EQ(shared->getSourceWidth(), 20.f);
    cache->RemoveSpriteAnimationByName(str("Second-hd"));
    EXPECT_EQ(animation("Shared"), shared);
    EXPECT_EQ(animation("Own"), nullptr);
    cache->RemoveSpriteAnimationByName(str("First-hd"));
    // Removing First takes the whole animation away, although Second had put a frame into it.
    // Removing Second before that dropped only the animation it had created itself.
    EXPECT_EQ(animation("Shared"), nullptr);
    cache->RemoveSpriteAnimationByName(str("Never-hd"));  // nothing to remove
}

TEST_F(AtlasFixture, AFrameMissingAMemberEndsTheAtlasThere) {
    std::string text = atlasJson({{"Part/a.png"}, {"Part/b.png"}, {"Part/c.png"}, {"Later/d.png"}});
    const std::size_t third = text.find("Part/c.png");
    // The search starts at the third filename, which frameJson writes ahead of the other members,
    // so it hits that frame's own "rotated". The trailing comma is erased with it to keep the text
    // valid JSON.
    const std::size_t rotated = text.find("\"rotated\":false,", third);
    text.erase(rotated, std::string("\"rotated\":false,").size());
    document("Part-hd.json", text);
    cache->LoadSpriteFramesFromFile(str("Part"));
    ASSERT_NE(animation("Part"), nullptr);
    // Frames a and b stay, c is dropped, and d is never reached although it is complete.
    EXPECT_EQ(animation("Part")->count(), 2);
    EXPECT_EQ(animation("Later"), nullptr);
    // It is recorded with what it created.
    testing::internal::CaptureStderr();
    cache->LoadSpriteFramesFromFile(str("Part"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("was already loaded"), std::string::npos);
}

TEST_F(AtlasFixture, UnusableAtlasesLoadNothing) {
    const std::string good = atlasJson({{"Good/a.png"}});
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not json", "frames: none"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"array root", "[1, 2, 3]"},
        {"no meta", "{\"frames\":[]}"},
        {"no frames", "{\"meta\":{\"image\":\"a.png\"}}"},
        {"no image", "{\"frames\":[],\"meta\":{}}"},
        {"frames not an array", "{\"frames\":{},\"meta\":{\"image\":\"a.png\"}}"},
        {"image not a string", "{\"frames\":[],\"meta\":{\"image\":7}}"},
    };
    for (const Case& c : cases) {
        // Null means the document as a whole was refused. Below, where the outer shape is right
        // and only a frame is bad, the result is an array with no names in it, which the caller
        // has to release.
        EXPECT_EQ(cache->AddFramesFromDict(c.text.c_str()), nullptr) << c.name;
    }
    EXPECT_EQ(cache->AddFramesFromDict(nullptr), nullptr);
    // A frame of the wrong shape: the atlas is kept as far as it got.
    for (const char* frames : {"[7]", "[{\"filename\":3}]", "[{\"filename\":\"a.png\",\"frame\":{\"x\":\"1\"}}]"}) {
        platform::Array* created =
            cache->AddFramesFromDict((std::string("{\"frames\":") + frames + ",\"meta\":{\"image\":\"a.png\"}}").c_str());
        ASSERT_NE(created, nullptr) << frames;
        EXPECT_EQ(created->count(), 0u) << frames;
        created->release();
    }
}

TEST_F(AtlasFixture, MissingOrBrokenFilesAreReportedOnceAndNotRecorded) {
    document("Broken-hd.json", "{\"frames\": [");
    for (const char* name : {"NoSuchAtlas", "Broken"}) {
        testing::internal::CaptureStderr();
        cache->LoadSpriteFramesFromFile(str(name));
        cache->LoadSpriteFramesFromFile(str(name));
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string file = std::string(name) + "-hd.json";
        EXPECT_NE(log.find(file), std::string::npos) << log;
        // The first and last match being the same place means the name was logged once over both
        // loads. The check before it is needed, because with no match at all the two results would
        // be equal as well.
        EXPECT_EQ(log.find(file), log.rfind(file)) << "once: " << log;
        EXPECT_EQ(log.find("already loaded"), std::string::npos);
    }
    // Not recorded: once the file is good it loads.
    document("Broken-hd.json", atlasJson({{"Broken/a.png"}}));
    // The earlier failures silence repeated reports but do not block the atlas from loading.
    cache->LoadSpriteFramesFromFile(str("Broken"));
    EXPECT_NE(animation("Broken"), nullptr);
}

TEST_F(AtlasFixture, ThePackagedLoadingScreenFitsItsTexture) {
    cache->LoadSpriteFramesFromFile(str("LoadingScreen"));
    DNMSpriteAnimation* a = animation("LoadingScreen");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getTextureName()->getString(), "LoadingScreen");
    EXPECT_GE(a->count(), 2);
    platform::Image image;
    ASSERT_TRUE(image.initWithPngFile("LoadingScreen-hd.png")) << image.error();
    for (int i = 0; i < a->count(); ++i) {
        const DNMRectangle* r = a->FrameAtIndex(i)->getRectangle();
        EXPECT_GE(r->x, 0.f);
        EXPECT_GE(r->y, 0.f);
        // Rectangles are in points with the HD flag on, so they are doubled to compare them with
        // the pixel size of the PNG.
        EXPECT_LE((r->x + r->width) * 2, float(image.width()));
        EXPECT_LE((r->y + r->height) * 2, float(image.height()));
    }
}
