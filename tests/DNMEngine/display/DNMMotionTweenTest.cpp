// Motion files: how their elements fill a motion record, the rules for the
// file name, files that break off or try to write outside the record, and the
// cache that loads them by name.
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMMotionTween.h"
#include "DNMEngine/display/DNMMotionTweenCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using dunmere::DNMMotionTween;
using dunmere::DNMMotionTweenCache;

namespace {

// One index of a record: x, y, rotation, scaleX, scaleY, alpha.
struct Frame {
    // Position in the channel arrays of the record, from 0 to 999.
    int index;
    float x, y, rotation, scaleX, scaleY, alpha;
};

// Checks just the indices listed. A case that cares about untouched indices has to list them with
// zeros.
void expectFrames(const DNMMotionTween& m, const std::vector<Frame>& frames) {
    for (const Frame& f : frames) {
        SCOPED_TRACE("index " + std::to_string(f.index));
        EXPECT_FLOAT_EQ(m.x[f.index], f.x);
        EXPECT_FLOAT_EQ(m.y[f.index], f.y);
        EXPECT_FLOAT_EQ(m.rotation[f.index], f.rotation);
        EXPECT_FLOAT_EQ(m.scaleX[f.index], f.scaleX);
        EXPECT_FLOAT_EQ(m.scaleY[f.index], f.scaleY);
        EXPECT_FLOAT_EQ(m.alpha[f.index], f.alpha);
    }
}

// The source every case below starts from, on a screen 320 points high:
// (100, 50) from the top left, turned 30 degrees, scaled 1.5 x 0.5.
const char* const kSource =
    "<Source x=\"100\" y=\"50\" rotation=\"30\" scaleX=\"1.5\" scaleY=\"0.5\" frameRate=\"24\" symbolName=\"coin\"/>";

struct MotionFiles : ::testing::Test {
    void SetUp() override {
        dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
        // The height decides y, because files count it from the top and records from the bottom: y
        // 50 becomes 320 - 50 = 270.
        e->setLogicalSize(480, 320);
        e->setIsIPad(false);
    }
    // The tablet flag lives in a singleton, so it would otherwise still halve the positions in the
    // next test.
    void TearDown() override { dunmere::EngineUtils::GetInstance()->setIsIPad(false); }

    // Writes the text as the file and loads a new record from it; what the
    // reader wrote on standard error is left in `err`.
    DNMMotionTween* load(const std::string& xml, const std::string& name = "m.xml") {
        // Each call writes the file anew, so a test may load many texts under the same name.
        vqtest::writeFile(dir.file(name), xml);
        auto* m = new DNMMotionTween();
        // Listed before loading, so the record is released at the end even when the load returns
        // null, and a test can still look at it through records.back().
        records.push_back(m);
        testing::internal::CaptureStderr();
        DNMMotionTween* r = m->LoadMotionFromFile(dir.file(name));
        err = testing::internal::GetCapturedStderr();
        return r;
    }
    ~MotionFiles() override {
        // Records stay alive until the fixture goes, so a test can load another one without
        // releasing the one before.
        for (DNMMotionTween* m : records) m->release();
    }

    vqtest::TempDir dir;
    std::vector<DNMMotionTween*> records;
    std::string err;
};

} // namespace

TEST_F(MotionFiles, ElementsFillTheChannels) {
    struct Case {
        const char* what;
        bool tablet;
        std::string body;  // inside <Motion>
        // What to expect at selected indices; the others are not looked at.
        std::vector<Frame> frames;
    };
    const std::string src = kSource;
    // Keyframe positions and rotation are subtracted from index 0: x 100 - 10 = 90, y 270 - 10 =
    // 260, rotation -30 - 15 = -45. On a tablet the file's positions are halved first: x 50, y 320
    // - 25 = 295, and an offset of 10 counts as 5.
    const Case cases[] = {
        {"the source converts to the screen, keyframes are offsets from it", false,
         src + "<Keyframe index=\"1\" x=\"10\" y=\"10\" rotation=\"15\"/><Keyframe index=\"2\"/>",
         {{0, 100, 270, -30, 1.5f, 0.5f, 1}, {1, 90, 260, -45, 1.5f, 0.5f, 1}, {2, 90, 260, -45, 1.5f, 0.5f, 1}}},
        {"a tablet halves positions", true, src + "<Keyframe index=\"1\" x=\"10\" y=\"10\"/>",
         {{0, 50, 295, -30, 1.5f, 0.5f, 1}, {1, 45, 290, -30, 1.5f, 0.5f, 1}}},
        {"scales are absolute, what is missing repeats the index before", false,
         src + "<Keyframe index=\"1\" scaleX=\"2\"/><Keyframe index=\"2\" scaleY=\"3\"/>",
         {{1, 100, 270, -30, 2, 0.5f, 1}, {2, 100, 270, -30, 2, 3, 1}}},
        {"Color sets the opacity of its keyframe, later ones repeat it", false,
         src +
             "<Keyframe index=\"1\"/><Color alphaMultiplier=\"0.25\"/><Keyframe index=\"2\"/>"
             "<Keyframe index=\"3\"/><Color/><Keyframe index=\"4\"><Color alphaMultiplier=\"0\"/></Keyframe>",
         {{1, 100, 270, -30, 1.5f, 0.5f, 0.25f}, {2, 100, 270, -30, 1.5f, 0.5f, 0.25f},
          {3, 100, 270, -30, 1.5f, 0.5f, 0.25f}, {4, 100, 270, -30, 1.5f, 0.5f, 0}}},
        {"keyframe 0 only makes 0 the current index", false,
         src + "<Keyframe index=\"0\" x=\"50\" scaleX=\"9\"/><Color alphaMultiplier=\"0.5\"/>",
         {{0, 100, 270, -30, 1.5f, 0.5f, 0.5f}}},
        {"empty values count as absent, text that is no number as 0", false,
         src + "<Keyframe index=\"1\" x=\"\" y=\"abc\" rotation=\"1e1\" scaleX=\" 2\"/>",
         {{1, 100, 270, -40, 2, 0.5f, 1}}},
        {"integers read as C reads them", false,
         src + "<Keyframe index=\" 2.9\" x=\"1\"/><Keyframe index=\"0x5\" x=\"7\"/><Keyframe index=\"3z\" x=\"2\"/>",
         {{2, 99, 0, 0, 0, 0, 0}, {0, 100, 270, -30, 1.5f, 0.5f, 1}, {3, 98, 0, 0, 0, 0, 0}}},
        {"a keyframe before the source is an offset from the cleared index 0", false,
         "<Keyframe index=\"1\" x=\"10\" y=\"-10\" rotation=\"5\"/>", {{1, -10, 10, -5, 0, 0, 0}}},
        {"a source without attributes", false, "<Source/>", {{0, 0, 320, 0, 0, 0, 1}}},
        {"nesting plays no part and other elements are ignored", false,
         "<Layer><Frames>" + src + "<Tween><Keyframe index=\"1\" x=\"-20\"><Extra x=\"5\"/></Keyframe></Tween>" +
             "</Frames></Layer>",
         {{1, 120, 270, -30, 1.5f, 0.5f, 1}}},
        {"names are matched with case", false,
         src + "<keyframe index=\"1\" x=\"10\"/><Keyframe index=\"2\" X=\"10\" Y=\"5\"/>",
         {{1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0}}},
        {"the last index of the channels", false, src + "<Keyframe index=\"999\" x=\"-1\"/>",
         {{999, 101, 0, 0, 0, 0, 0}}},
    };
    // A missing value is copied from the index directly before, not from the last keyframe in the
    // file. Index 999 alone therefore has x 100 + 1 = 101, since offsets refer to index 0, but y,
    // rotation, scales and alpha of 0, as index 998 was never filled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before loading, because positions are converted while the file is read.
        dunmere::EngineUtils::GetInstance()->setIsIPad(c.tablet);
        // The duration of 5 does not limit the indices: the last case fills index 999 all the
        // same.
        DNMMotionTween* m = load("<Motion duration=\"5\">" + c.body + "</Motion>");
        ASSERT_NE(m, nullptr);
        // None of these oddities is reported, not even an index such as "0x5", which reads as 0
        // and so leaves the source's values alone.
        EXPECT_EQ(err, "");
        expectFrames(*m, c.frames);
    }
}

TEST_F(MotionFiles, MotionAndSourceGiveDurationSymbolAndFrameTime) {
    DNMMotionTween* m = load(std::string("<Motion duration=\"12\">") + kSource + "</Motion>");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getDuration(), 12);
    EXPECT_EQ(m->symbolName, "coin");
    EXPECT_FLOAT_EQ(m->getFrameTime(), 1 / 24.f);

    // The first record is not lost by reusing the pointer; the fixture still holds it.
    m = load("<Motion><Source/></Motion>");
    EXPECT_EQ(m->getDuration(), 0);
    EXPECT_EQ(m->symbolName, "");
    // The frame time is 1 divided by the frame rate, and a missing rate reads as 0, so the
    // floating-point division gives infinity.
    EXPECT_EQ(m->getFrameTime(), std::numeric_limits<float>::infinity());
}

TEST_F(MotionFiles, HostileFilesWriteNothingOutsideTheRecord) {
    struct Case {
        const char* what;
        std::string body;
        // Only part of the output, searched for with find, so the text around it may change.
        const char* message;  // on standard error
    };
    // Numbers beyond the int range are held at its ends, which is why 99999999999 is reported as
    // 2147483647. A refused keyframe also leaves no current index, so a Color after it writes
    // nothing. Color at index 0 is accepted with a value, but without one it would have to copy
    // from index -1 and is refused.
    const Case cases[] = {
        {"an index one past the channels", "<Keyframe index=\"1000\" x=\"-5\" y=\"-5\"/><Color alphaMultiplier=\"0.5\"/>",
         "keyframe index 1000 outside 0 to 999 refused"},
        {"an index past the int range", "<Keyframe index=\"99999999999\" x=\"-5\"/><Color/>",
         "keyframe index 2147483647 outside 0 to 999 refused"},
        {"a negative index", "<Keyframe index=\"-1\" x=\"-5\"/><Color alphaMultiplier=\"0.5\"/>",
         "keyframe index -1 outside 0 to 999 refused"},
        {"a negative index past the int range", "<Keyframe index=\"-99999999999\"/>",
         "keyframe index -2147483648 outside 0 to 999 refused"},
        {"Color before any keyframe", "<Color alphaMultiplier=\"0.5\"/>", "Color without a keyframe"},
        {"Color copying from before index 0", "<Keyframe index=\"0\"/><Color/>", "Color without a keyframe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DNMMotionTween* m =
            load(std::string("<Motion duration=\"5\">") + kSource + c.body + "</Motion>");
        // A refused element does not fail the load: the rest of the file is still used and the
        // record is returned.
        ASSERT_NE(m, nullptr);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Index 0 and the fields behind the channels are as the source left them.
        expectFrames(*m, {{0, 100, 270, -30, 1.5f, 0.5f, 1}});
        // The name and the frame time come after the arrays in the record, so a write past index
        // 999 would show up here.
        EXPECT_EQ(m->symbolName, "coin");
        EXPECT_FLOAT_EQ(m->getFrameTime(), 1 / 24.f);
        // Stops at the first index that was written, to avoid up to 999 failures for a single
        // stray write.
        for (int i = 1; i < DNMMotionTween::kMaxFrames; ++i) ASSERT_EQ(m->alpha[i], 0) << i;
    }
    struct Duration {
        const char* text;
        // The duration is kept as read, within the int range, while playable is the frame count
        // held between 0 and 1000: -7 stays -7 as a duration but gives 0 frames.
        int duration, playable;
    } const durations[] = {{"2147483648", 2147483647, 1000}, {"-7", -7, 0}, {"1000", 1000, 1000}, {"999", 999, 999}};
    for (const Duration& d : durations) {
        DNMMotionTween* m = load(std::string("<Motion duration=\"") + d.text + "\"/>");
        EXPECT_EQ(m->getDuration(), d.duration) << d.text;
        EXPECT_EQ(m->getFrameCount(), d.playable) << d.text;
    }
}

TEST_F(MotionFiles, ABrokenFileKeepsWhatWasReadBeforeTheFault) {
    std::string deep;
    // Deeper than the parser accepts. The tags are never closed, but the depth stops the reading
    // before the end of the text could.
    for (int i = 0; i < 400; ++i) deep += "<g>";
    // Each text has a complete keyframe 1 before the fault and a keyframe 2 at or after it, so one
    // set of expected frames fits all three.
    struct Case {
        const char* what;
        std::string text;
    } const cases[] = {
        {"cut off in an element", std::string("<Motion duration=\"4\">") + kSource +
                                      "<Keyframe index=\"1\" x=\"10\" y=\"10\" rotation=\"15\"/><Keyframe ind"},
        {"mismatched tags", std::string("<Motion duration=\"4\">") + kSource +
                                "<Keyframe index=\"1\" x=\"10\" y=\"10\" rotation=\"15\"/></Source><Keyframe index=\"2\"/>"},
        {"nested too deep", std::string("<Motion duration=\"4\">") + kSource +
                                "<Keyframe index=\"1\" x=\"10\" y=\"10\" rotation=\"15\"/>" + deep +
                                "<Keyframe index=\"2\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DNMMotionTween* m = load(c.text);
        // Not null: a file that fails half way still yields its record, and the failure shows only
        // on standard error.
        ASSERT_NE(m, nullptr);
        EXPECT_NE(err.find("Parsing failed in DNMMotionTween"), std::string::npos) << err;
        EXPECT_EQ(m->getDuration(), 4);
        // Index 2 is zero throughout. Had keyframe 2 been read, it would have repeated 90, 260 and
        // -45 from index 1.
        expectFrames(*m, {{0, 100, 270, -30, 1.5f, 0.5f, 1}, {1, 90, 260, -45, 1.5f, 0.5f, 1}, {2, 0, 0, 0, 0, 0, 0}});
    }
}

TEST_F(MotionFiles, OnlyPathsWithXmlInThemAreRead) {
    // The source's x of 7 tells a file that was read from a record still cleared to 0.
    const std::string motion = "<Motion duration=\"2\"><Source x=\"7\"/></Motion>";
    struct Case {
        // The test is for ".xml" anywhere in the path, in either case. "m.Xml.bak" passes without
        // ending in it, while "mxml" and "m_xml" lack the dot.
        const char* file;
        bool loads;
    } const cases[] = {
        {"m.xml", true},
        {"UPPER.XML", true},  // checked lower-cased, read in its own case
        {"m.Xml.bak", true},
        {"m.json", false},
        {"mxml", false},
        {"m.xm", false},
        {"m_xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DNMMotionTween* m = load(motion, c.file);
        EXPECT_EQ(m != nullptr, c.loads);
        // load() returns null for a refused name, so the record is fetched from the list to show
        // that nothing was written to it.
        EXPECT_FLOAT_EQ(records.back()->x[0], c.loads ? 7 : 0);
    }
    // Made by hand, since load() would create the file first. It is not in the fixture's list and
    // has to be released here.
    auto* absent = new DNMMotionTween();
    testing::internal::CaptureStderr();
    EXPECT_EQ(absent->LoadMotionFromFile(dir.file("absent.xml")), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
    absent->release();
}

TEST_F(MotionFiles, TheCacheLoadsByNameAndReplacesWhatItHeld) {
    DNMMotionTweenCache* cache = DNMMotionTweenCache::GetInstance();
    // A full path without its extension: the cache adds ".xml" when it loads, and files the record
    // under the name as given.
    const std::string name = dir.file("glide");
    EXPECT_EQ(cache->GetMotionTweenByName(name), nullptr);
    vqtest::writeFile(name + ".xml", "<Motion duration=\"3\"><Source x=\"10\"/><Keyframe index=\"1\" x=\"-1\"/>"
                                     "<Keyframe index=\"2\" x=\"-2\"/></Motion>");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cache->LoadMotionTween(name));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    DNMMotionTween* first = cache->GetMotionTweenByName(name);
    ASSERT_NE(first, nullptr);
    // Names have to match whole. Neither a longer name nor the beginning of one finds the record.
    EXPECT_EQ(cache->GetMotionTweenByName(name + "x"), nullptr);
    EXPECT_EQ(cache->GetMotionTweenByName(dir.file("gli")), nullptr);

    // An object that plays the motion keeps its record through a reload.
    auto* o = new dunmere::DNMBasicObject();
    o->PlayMotionTweenWithName(name, -1);
    o->Draw();
    // The first Draw shows index 1, not the source: 10 - (-1) = 11.
    EXPECT_FLOAT_EQ(o->GetCenterX(), 11);

    vqtest::writeFile(name + ".xml", "<Motion duration=\"2\"><Source x=\"50\"/><Keyframe index=\"1\" x=\"5\"/></Motion>");
    testing::internal::CaptureStderr();
    // Loading a name again replaces the cached record, with a message but without failing.
    ASSERT_TRUE(cache->LoadMotionTween(name));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("DNMMotionTweenCache: Overwriting an existing tween animation!"),
              std::string::npos);
    DNMMotionTween* second = cache->GetMotionTweenByName(name);
    ASSERT_NE(second, nullptr);
    // The new file's values: 50 - 5 = 45.
    EXPECT_FLOAT_EQ(second->x[1], 45);
    o->Draw();
    // Index 2 of the old record, 10 - (-2) = 12. The object must hold its own reference, as the
    // cache has already let go of that record.
    EXPECT_FLOAT_EQ(o->GetCenterX(), 12);  // still the first record
    // Playing the name again looks it up anew, so the object moves to the second record and starts
    // over at index 1.
    o->PlayMotionTweenWithName(name, -1);
    o->Draw();
    EXPECT_FLOAT_EQ(o->GetCenterX(), 45);
    o->release();

    // A broken file is kept with what it held; a missing one leaves nothing.
    vqtest::writeFile(name + ".xml", "<Motion duration=\"9\"><Source x=\"3\"/><Keyframe");
    testing::internal::CaptureStderr();
    // A parse failure still counts as loaded, and the partial record takes the place of the
    // complete one.
    EXPECT_TRUE(cache->LoadMotionTween(name));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Parsing failed in DNMMotionTween"), std::string::npos);
    ASSERT_NE(cache->GetMotionTweenByName(name), nullptr);
    EXPECT_EQ(cache->GetMotionTweenByName(name)->getDuration(), 9);
    // With the file gone, the next load has nothing to read, while the cache still holds the
    // record from the broken file.
    std::remove((name + ".xml").c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cache->LoadMotionTween(name));
    testing::internal::GetCapturedStderr();
    // The failed load also dropped the earlier record instead of keeping it as a fallback, so a
    // caller has to be ready for null after a reload that returned false.
    EXPECT_EQ(cache->GetMotionTweenByName(name), nullptr);
}
