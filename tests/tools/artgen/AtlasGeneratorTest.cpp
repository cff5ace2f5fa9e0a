/*
 * Drives the art generator from manifest text to finished files. The tests parse short manifests,
 * pack and render their frames, and read the result back as pixels and as atlas JSON through a few
 * shared helpers. Sizes in a manifest are points and sizes in an image are pixels, twice as many,
 * so expected values are doubled. Colours and pixels are numbers of the form 0xRRGGBBAA. Pixel
 * checks compare flat fills or count ink within colour thresholds, so they do not depend on the
 * exact shape of each glyph.
 */
#include "AtlasGenerator.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>

#include <string>
#include <vector>

using namespace artgen;

namespace {

// Menu's three frames are a box with colour and caption, one with neither, and one with a
// translucent colour; the tests index them in this order. The comment and the blank line must not
// turn into frames.
const char* kManifest =
    "# comment\n"
    "atlas Menu\n"
    "Menu/btnPlay 100x40 #ff0000 \"PLAY\"\n"
    "\n"
    "Menu/btnQuit 100x40\n"
    "logo 60x30 #00ff0080\n"
    "atlas Other\n"
    "Other/a 10x10\n";

std::vector<AtlasSpec> parse(const std::string& text) {
    std::vector<AtlasSpec> atlases;
    std::string error;
    // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, so they cannot stand in a
    // function that returns one.
    EXPECT_TRUE(parseManifest(text, atlases, error)) << error;
    return atlases;
}

Json::Value parseJson(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    return root;
}

} // namespace

TEST(ArtManifest, ReadsAtlasesFramesSizesAndColours) {
    auto atlases = parse(kManifest);
    // Counts are asserted before elements are indexed: a wrong one ends the test here instead of
    // reading past the vector.
    ASSERT_EQ(atlases.size(), 2u);
    EXPECT_EQ(atlases[0].name, "Menu");
    ASSERT_EQ(atlases[0].frames.size(), 3u);
    EXPECT_EQ(atlases[0].frames[0].name, "Menu/btnPlay");
    EXPECT_EQ(atlases[0].frames[0].width, 100u);
    EXPECT_EQ(atlases[0].frames[0].height, 40u);
    EXPECT_TRUE(atlases[0].frames[0].hasColor);
    // Six digits get full alpha, so #ff0000 becomes 0xff0000ff, while the eight of #00ff0080 keep
    // their own 0x80.
    EXPECT_EQ(atlases[0].frames[0].rgba, 0xff0000ffu);
    EXPECT_FALSE(atlases[0].frames[1].hasColor);
    EXPECT_EQ(atlases[0].frames[2].rgba, 0x00ff0080u);
    EXPECT_EQ(atlases[1].frames.size(), 1u);
}

// Lines count from 1 and include the atlas line. The optional parts have a fixed order, colour,
// placement, look, caption, so "@1,1 #ffffff" is refused though each part is valid alone. The
// outside placements miss by one: 471 + 10 = 481 exceeds the design's 480, 311 + 10 = 321 its 320,
// and 41 + 10 = 51 a source of 50.
TEST(ArtManifest, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"Menu/a 10x10\n", "line 1: frame before"},
        {"atlas\n", "line 1: expected 'atlas"},
        {"atlas A\nA/b 10\n", "line 2: bad size"},
        {"atlas A\nA/b 0x10\n", "line 2: bad size"},
        {"atlas A\nA/b 10x99999\n", "line 2: bad size"},
        {"atlas A\nA/b 10x-3\n", "line 2: bad size"},
        {"atlas A\nA/b 10x10 red\n", "line 2: bad colour"},
        {"atlas A\nA/b 10x10 #12345\n", "line 2: bad colour"},
        {"atlas A\nA/b.png 10x10\n", "line 2: frame names carry no extension"},
        {"atlas A\nA/ 10x10\n", "line 2: frame name ends"},
        {"atlas A\nA/b 10x10\nA/b 5x5\n", "line 3: frame A/b listed twice"},
        {"atlas A\nA/b 1x1\natlas A\n", "line 3: atlas A listed twice"},
        {"atlas A-hd.png\n", "line 1: atlas name"},
        {"atlas A\n", "atlas A has no frames"},
        {"atlas A\nA/b 10x10 #ffffff extra\n", "line 2: bad colour"},
        {"atlas A\nA/b 10x10 @1\n", "line 2: bad placement"},
        {"atlas A\nA/b 10x10 @-1,2\n", "line 2: bad placement"},
        {"atlas A\nA/b 10x10 @1,2,3\n", "line 2: bad placement"},
        {"atlas A\nA/b 10x10 @471,0\n", "line 2: placement '@471,0' puts A/b outside"},
        {"atlas A\nA/b 10x10 @0,311\n", "line 2: placement '@0,311' puts A/b outside"},
        {"atlas A\nA/b 10x10 @1,1 @2,2\n", "line 2: expected"},
        {"atlas A\nA/b 10x10 @1,1 #ffffff\n", "line 2: expected"},
        {"atlas A\nA/b 10x10 #ffffff #ffffff extra\n", "line 2: expected"},
        {"atlas A\nA/b 10x10 @41,0/50x50\n", "line 2: placement '@41,0/50x50' puts A/b outside its 50 x 50"},
        {"atlas A\nA/b 10x10 @0,0/0x50\n", "line 2: bad placement"},
        {"atlas A\nA/b 10x10 @0,0/50\n", "line 2: bad placement"},
        {"atlas A\nA/b 10x10 ~shiny\n", "line 2: unknown look '~shiny'"},
        {"atlas A\nA/b 10x10 ~face:stars\n", "line 2: unknown look"},
        {"atlas A\nA/b 10x10 ~ink ~ink\n", "line 2: expected"},
        {"atlas A\nA/b 10x10 ~ink #ffffff\n", "line 2: expected"},
        {"atlas A\nA/b 10x10 ~ink @1,1\n", "line 2: expected"},
        {"atlas A\nA/b 10x10 \"OK\n", "line 2: a caption is written"},
        {"atlas A\nA/b 10x10 \"OK\" extra\n", "line 2: a caption is written"},
        {"atlas A\nA/b 10x10 \"\"\n", "line 2: empty caption"},
        {"atlas A\n\"OK\"\n", "line 2: expected"},
    };
    for (const Case& c : cases) {
        std::vector<AtlasSpec> atlases;
        std::string error;
        EXPECT_FALSE(parseManifest(c.text, atlases, error)) << c.text;
        // Compared as a substring, so the table need not repeat the whole message.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
        EXPECT_TRUE(atlases.empty());
    }
}

TEST(ArtPacking, FramesDoNotOverlapAndStayInside) {
    AtlasSpec atlas{"Mixed", {}};
    for (unsigned i = 0; i < 40; ++i) {
        // The multipliers share no factor with their moduli, which scatters the sizes yet keeps
        // them the same on each run. Widths stay within 5 to 94 and heights within 3 to 72; frame
        // 1 is 42 x 56.
        atlas.frames.push_back({"Mixed/f" + std::to_string(i), 5 + (i * 37) % 90, 3 + (i * 53) % 70, false, 0});
    }
    PackedAtlas packed;
    std::string error;
    ASSERT_TRUE(packAtlas(atlas, 2, 2, packed, error)) << error;
    // Places run parallel to frames: place i belongs to frame i, which the size comparison below
    // relies on.
    ASSERT_EQ(packed.places.size(), atlas.frames.size());
    for (std::size_t i = 0; i < packed.places.size(); ++i) {
        const Placement& a = packed.places[i];
        EXPECT_EQ(a.w, atlas.frames[i].width * 2);
        EXPECT_EQ(a.h, atlas.frames[i].height * 2);
        // Two pixels of padding are kept on all four sides: x starts at 2 or more, and x + w ends
        // at least 2 short of the width.
        EXPECT_GE(a.x, 2u);
        EXPECT_GE(a.y, 2u);
        EXPECT_LE(a.x + a.w + 2, packed.width);
        EXPECT_LE(a.y + a.h + 2, packed.height);
        for (std::size_t j = i + 1; j < packed.places.size(); ++j) {
            const Placement& b = packed.places[j];
            // Two boxes are apart when, on either axis, one ends with its padding before the other
            // begins. Frame 0 is 10 pixels wide, so if it sits at x = 2, a neighbour to its right
            // in the same rows starts at 14 or later.
            const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y ||
                               b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(ArtPacking, RefusesAtlasesBeyondTheImageLimit) {
    AtlasSpec atlas{"Huge", {}};
    // Doubled, each frame is 8192 x 8192 pixels, about 67 million, and five of them must be
    // refused with an error instead of packed.
    for (int i = 0; i < 5; ++i) atlas.frames.push_back({"Huge/f" + std::to_string(i), 4096, 4096, false, 0});
    PackedAtlas packed;
    std::string error;
    EXPECT_FALSE(packAtlas(atlas, 2, 2, packed, error));
    EXPECT_NE(error.find("does not fit"), std::string::npos);
}

TEST(ArtRender, BoxesCarryTheirColourTheirCaptionAndTheAtlasJson) {
    auto atlases = parse(kManifest);
    // The painter opens its font before renderAtlas() gets it. Tests further down that look at the
    // JSON alone pass null instead.
    TextPainter text;
    std::string error;
    ASSERT_TRUE(text.open(VQ_TEST_FONT, error)) << error;
    GeneratedAtlas out;
    ASSERT_TRUE(renderAtlas(atlases[0], &text, out, error)) << error;

    Json::Value root = parseJson(out.json);
    EXPECT_EQ(root["meta"]["image"].asString(), "Menu-hd.png");
    EXPECT_EQ(root["meta"]["size"]["w"].asUInt(), out.image.width());
    const Json::Value& frames = root["frames"];
    ASSERT_EQ(frames.size(), 3u);
    // The JSON adds ".png" to the frame names, which the manifest itself must give without an
    // extension.
    EXPECT_EQ(frames[0]["filename"].asString(), "Menu/btnPlay.png");
    EXPECT_EQ(frames[2]["filename"].asString(), "logo.png");
    EXPECT_FALSE(frames[0]["rotated"].asBool());

    for (Json::ArrayIndex i = 0; i < frames.size(); ++i) {
        const Json::Value& f = frames[i];
        const unsigned x = f["frame"]["x"].asUInt(), y = f["frame"]["y"].asUInt();
        const unsigned w = f["frame"]["w"].asUInt(), h = f["frame"]["h"].asUInt();
        EXPECT_EQ(w, atlases[0].frames[i].width * 2);  // "-hd": pixels are twice the points
        EXPECT_EQ(h, atlases[0].frames[i].height * 2);
        // Nothing in this manifest is placed, so each frame is its own source: the same size, at
        // offset 0.
        EXPECT_EQ(f["sourceSize"]["w"].asUInt(), w);
        EXPECT_EQ(f["spriteSourceSize"]["y"].asUInt(), 0u);
        // A corner inside the border has the frame's flat colour; the middle
        // row carries the caption's ink where the frame has one, and no
        // words (not its name) where it has none.
        const std::uint32_t color = frameColor(atlases[0].frames[i]);
        EXPECT_EQ(out.image.pixelAt(x + 3, y + 3 + 4), color) << f["filename"];
        // Counts the pixels of the middle row that differ from the fill, starting four in from
        // each side to stay off the border. For btnPlay, 200 x 80 pixels, that is 192 pixels of
        // its row 40.
        int other = 0;
        for (unsigned px = x + 4; px < x + w - 4; ++px) other += out.image.pixelAt(px, y + h / 2) != color;
        if (atlases[0].frames[i].caption.empty()) {
            EXPECT_EQ(other, 0) << f["filename"];
        } else {
            EXPECT_GT(other, 10) << f["filename"];
        }
        // Outside the frame (in the padding) the atlas is clear.
        EXPECT_EQ(out.image.pixelAt(x + w, y + h) & 0xff, 0u);
    }
}

TEST(ArtManifest, PlacesCaptionsAndLooksAreRead) {
    struct Case {
        const char* line;
        bool placed;
        unsigned x, y;
        bool hasColor;
        const char* caption = "";
        const char* look = "";
        // The design's size, which a frame reports unless its placement names another after the
        // slash: "@15,2/82x78" gives 82 x 78.
        unsigned sourceWidth = 480, sourceHeight = 320;
    } cases[] = {
        {"A/b 10x10", false, 0, 0, false},
        {"A/b 10x10 @0,0", true, 0, 0, false},
        {"A/b 10x10 #102030 @470,310", true, 470, 310, true},  // the last corner that fits
        {"A/b 480x320 @0,0", true, 0, 0, false},
        {"A/b 10x10 @007,08", true, 7, 8, false},  // leading zeros are still numbers
        {"A/b 10x10 \"DEAL\"", false, 0, 0, false, "DEAL"},
        {"A/b 10x10 #102030 @5,6 \"BET  ONE\"", true, 5, 6, true, "BET  ONE"},  // inner spaces kept
        {"A/b 16x15 #181818 @15,2/82x78 ~ink \"10\"", true, 15, 2, true, "10", "ink", 82, 78},
        {"A/b 10x10 @0,0/10x10 ~turned \"Q\"", true, 0, 0, false, "Q", "turned", 10, 10},  // a source its own size
        {"A/b 56x78 ~face:hearts", false, 0, 0, false, "", "face:hearts"},
        {"A/b 40x40 ~arrow:left", false, 0, 0, false, "", "arrow:left"},
        {"A/b 30x30 \"\u2715\"", false, 0, 0, false, "\u2715"},
        {"A/b 30x30 \"SAY \"HI\"\"", false, 0, 0, false, "SAY \"HI\""},  // up to the last quote
        {"A/b 300x200 ~title \"ARE YOU NEW TO VIDEO POKER?\"", false, 0, 0, false, "ARE YOU NEW TO VIDEO POKER?",
         "title"},
    };
    for (const Case& c : cases) {
        // Each line is wrapped into a manifest of one atlas with one frame, so frames[0] is the
        // line under test.
        auto atlases = parse(std::string("atlas A\n") + c.line + "\n");
        ASSERT_EQ(atlases.size(), 1u) << c.line;
        const FrameSpec& f = atlases[0].frames[0];
        EXPECT_EQ(f.placed, c.placed) << c.line;
        EXPECT_EQ(f.x, c.x) << c.line;
        EXPECT_EQ(f.y, c.y) << c.line;
        EXPECT_EQ(f.hasColor, c.hasColor) << c.line;
        // Caption and look are stored without their marks: ~ink is read as "ink", and a caption
        // loses its outer quotes but keeps inner ones.
        EXPECT_EQ(f.caption, c.caption) << c.line;
        EXPECT_EQ(f.look, c.look) << c.line;
        EXPECT_EQ(f.sourceWidth, c.sourceWidth) << c.line;
        EXPECT_EQ(f.sourceHeight, c.sourceHeight) << c.line;
    }
}

TEST(ArtRender, PlacedFramesAreWrittenAsTrimmedFromTheWholeDesign) {
    // Doubled to pixels, the placed frame is 80 x 40 at (200, 60) in a 960 x 640 source. The
    // second frame has the same size without a placement and must stay untrimmed.
    auto atlases = parse("atlas A\nA/placed 40x20 @100,30\nA/free 40x20\n");
    GeneratedAtlas out;
    std::string error;
    // No painter is needed here, as neither frame has a caption.
    ASSERT_TRUE(renderAtlas(atlases[0], nullptr, out, error)) << error;
    Json::Value root = parseJson(out.json);
    const Json::Value& placed = root["frames"][0];
    EXPECT_TRUE(placed["trimmed"].asBool());
    EXPECT_EQ(placed["sourceSize"]["w"].asUInt(), 960u);
    EXPECT_EQ(placed["sourceSize"]["h"].asUInt(), 640u);
    EXPECT_EQ(placed["spriteSourceSize"]["x"].asUInt(), 200u);
    EXPECT_EQ(placed["spriteSourceSize"]["y"].asUInt(), 60u);
    EXPECT_EQ(placed["spriteSourceSize"]["w"].asUInt(), 80u);
    EXPECT_EQ(placed["frame"]["w"].asUInt(), 80u);
    const Json::Value& free = root["frames"][1];
    EXPECT_FALSE(free["trimmed"].asBool());
    EXPECT_EQ(free["sourceSize"]["w"].asUInt(), 80u);
    EXPECT_EQ(free["spriteSourceSize"]["x"].asUInt(), 0u);
}

TEST(ArtRender, UnnamedColoursFollowTheNameAndAreOpaque) {
    // The first two differ in size alone and the third from the first in name alone. With hasColor
    // false in all three, frameColor() has to derive the colour, and the rgba of 0 must not come
    // through as a clear one.
    FrameSpec a{"Menu/btnQuit", 10, 10, false, 0}, b{"Menu/btnQuit", 20, 20, false, 0}, c{"Menu/other", 10, 10, false, 0};
    EXPECT_EQ(frameColor(a), frameColor(b));
    EXPECT_NE(frameColor(a), frameColor(c));
    EXPECT_EQ(frameColor(a) & 0xff, 0xffu);
}

TEST(ArtGenerate, WritesImageAndJsonPerAtlas) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("atlases.manifest"), kManifest);
    std::string error;
    // The output folder does not exist yet; the generator has to create it.
    ASSERT_TRUE(generateFromManifest(dir.file("atlases.manifest"), VQ_TEST_FONT, dir.file("out"), error)) << error;
    for (const char* name : {"Menu", "Other"}) {
        platform::Image img;
        EXPECT_TRUE(img.initWithPngFile(dir.file("out/") + name + "-hd.png")) << img.error();
        Json::Value root = parseJson(vqtest::readFile(dir.file("out/") + name + "-hd.json"));
        // Ties the JSON to the PNG beside it: the height it states must be the one the decoded
        // image has.
        EXPECT_EQ(root["meta"]["size"]["h"].asUInt(), img.height());
    }

    // One path does not exist and the other is a folder. Opening a folder as a file can succeed on
    // Linux, with the read failing afterwards, so both have to end in the same error.
    for (const std::string& unreadable : {dir.file("none.manifest"), dir.path()}) {
        EXPECT_FALSE(generateFromManifest(unreadable, VQ_TEST_FONT, dir.file("out"), error)) << unreadable;
        EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    }
    EXPECT_FALSE(generateFromManifest(dir.file("atlases.manifest"), dir.file("none.ttf"), dir.file("out"), error));
    EXPECT_NE(error.find("cannot open font"), std::string::npos);
    vqtest::writeFile(dir.file("bad.manifest"), "atlas A\nA/b 3\n");
    EXPECT_FALSE(generateFromManifest(dir.file("bad.manifest"), VQ_TEST_FONT, dir.file("out"), error));
    EXPECT_NE(error.find("bad.manifest: manifest line 2"), std::string::npos) << error;
}

TEST(ArtPictures, EachFrameIsAPictureOfItsOwnSize) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("pictures.manifest"),
                      "atlas Icons\nIconA 20x10 #ff0000\nGames/IconB 8x8 #0000ff @4,4\natlas More\nIconC 6x6\n");
    std::string error;
    ASSERT_TRUE(generatePicturesFromManifest(dir.file("pictures.manifest"), VQ_TEST_FONT, dir.file("out"), error))
        << error;
    // Files are named after the frames; a folder in the name is kept and the atlas name is left
    // out, so Games/IconB becomes Games/IconB-hd.png.
    struct Case {
        const char* file;
        unsigned width, height;  // pixels: twice the points
        std::uint32_t colour;
    } cases[] = {
        {"IconA-hd.png", 40, 20, 0xff0000ffu},
        {"Games/IconB-hd.png", 16, 16, 0x0000ffffu},  // the placement changes nothing
        {"IconC-hd.png", 12, 12, frameColor(FrameSpec{"IconC", 6, 6})},
    };
    for (const Case& c : cases) {
        platform::Image img;
        ASSERT_TRUE(img.initWithPngFile(dir.file("out/") + c.file)) << c.file << ": " << img.error();
        EXPECT_EQ(img.width(), c.width) << c.file;
        EXPECT_EQ(img.height(), c.height) << c.file;
        // Pixel (3, 3) lies past the border and (0, 0) on it, so together they show that the fill
        // is exact and that a border is drawn.
        EXPECT_EQ(img.pixelAt(3, 3), c.colour) << c.file << ": the colour inside the border";
        EXPECT_NE(img.pixelAt(0, 0), c.colour) << c.file << ": the darker border";
        EXPECT_EQ(img.pixelAt(0, 0) & 0xff, 0xffu) << c.file << ": opaque to the edge";
    }

    vqtest::writeFile(dir.file("bad.manifest"), "atlas A\nIconA 3\n");
    EXPECT_FALSE(generatePicturesFromManifest(dir.file("bad.manifest"), VQ_TEST_FONT, dir.file("out"), error));
    EXPECT_NE(error.find("bad.manifest: manifest line 2"), std::string::npos) << error;
}

TEST(ArtRender, FramesPlacedInTheirOwnSourceAreTrimmedFromIt) {
    // With a source of its own the frame is trimmed from 82 x 78 points, 164 x 156 pixels, not
    // from the whole design, and its offset (15, 2) becomes (30, 4).
    auto atlases = parse("atlas A\nA/corner 16x15 #181818 @15,2/82x78 ~ink \"K\"\n");
    GeneratedAtlas out;
    std::string error;
    ASSERT_TRUE(renderAtlas(atlases[0], nullptr, out, error)) << error;
    // Held as a value: parseJson() returns a temporary, and a reference into it would dangle after
    // this statement.
    const Json::Value frame = parseJson(out.json)["frames"][0];
    EXPECT_TRUE(frame["trimmed"].asBool());
    EXPECT_EQ(frame["sourceSize"]["w"].asUInt(), 164u);
    EXPECT_EQ(frame["sourceSize"]["h"].asUInt(), 156u);
    EXPECT_EQ(frame["spriteSourceSize"]["x"].asUInt(), 30u);
    EXPECT_EQ(frame["spriteSourceSize"]["y"].asUInt(), 4u);
}

namespace {

// One frame rendered alone; the picture of its "-hd" box.
platform::Image renderOne(const std::string& line) {
    // renderPicture() draws the frame without an atlas around it, so (0, 0) of the image is the
    // frame's own corner.
    auto atlases = parse("atlas A\n" + line + "\n");
    TextPainter text;
    std::string error;
    EXPECT_TRUE(text.open(VQ_TEST_FONT, error)) << error;
    platform::Image image;
    EXPECT_TRUE(renderPicture(atlases[0].frames[0], &text, image, error)) << error;
    return image;
}

// The bounds are inclusive. They start inverted so that the first pixel sets them; with no pixel,
// count is 0 and left stays above right.
struct Ink {
    unsigned count = 0;
    unsigned left = ~0u, top = ~0u, right = 0, bottom = 0;
};

// The pixels of a picture's part that `is` picks, and their bounds.
template <typename Is> Ink inkOf(const platform::Image& image, unsigned x0, unsigned y0, unsigned x1, unsigned y1, Is is) {
    Ink ink;
    for (unsigned y = y0; y < y1; ++y)
        for (unsigned x = x0; x < x1; ++x) {
            // Red is in the top byte and alpha in the lowest: 0xd01c1cff hands the test 208, 28,
            // 28 and 255. Column x1 and row y1 are not visited.
            const std::uint32_t p = image.pixelAt(x, y);
            if (!is(int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff))) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// Loose thresholds take in shades near the colour, and blended edge pixels that pass neither test
// go uncounted. The alpha floor of 200 keeps a clear pixel, whose colour bytes may all be 0, from
// passing as black.
bool red(int r, int g, int b, int a) { return a > 200 && r > 150 && g < 80 && b < 80; }
bool black(int r, int g, int b, int a) { return a > 200 && r < 60 && g < 60 && b < 60; }

} // namespace

TEST(ArtRender, CardFacesShowTheirSuitInTheirColourInTheCornersAndTheMiddle) {
    struct Case {
        const char* line;
        bool (*colour)(int, int, int, int);
    } cases[] = {
        {"A/h 56x78 ~face:hearts", red},
        {"A/d 56x78 ~face:diamonds", red},
        {"A/s 56x78 ~face:spades", black},
        {"A/c 56x78 ~face:clubs", black},
        {"A/don 96x132 ~face:hearts", red},  // any size of card
    };
    for (const Case& c : cases) {
        const platform::Image card = renderOne(c.line);
        const unsigned w = card.width(), h = card.height();
        // Halfway across and an eighth down, (56, 19) on a picture of 112 x 156, lies above the
        // large pip and beside the index, so it shows the plain card.
        const std::uint32_t face = card.pixelAt(w / 2, h / 8);
        EXPECT_GT(face >> 24, 0xf0u) << c.line << ": a white face";
        EXPECT_GT((face >> 8) & 0xff, 0xf0u) << c.line;
        EXPECT_EQ(card.pixelAt(0, 0) & 0xff, 0u) << c.line << ": a rounded corner";
        // The index's pip under the rank's place, the large pip in the
        // middle, the turned pip at the opposite corner, in the suit's colour.
        const Ink corner = inkOf(card, 0, h * 20 / 100, w / 3, h * 40 / 100, c.colour);
        // The regions are fractions of the card, so they hold for the 96 x 132 one too. At 112 x
        // 156 pixels the corner is x 0 to 36, y 31 to 61, the middle x 28 to 83, y 39 to 116, and
        // the turned corner x 74 to 111, y 93 to 123.
        const Ink middle = inkOf(card, w / 4, h / 4, w * 3 / 4, h * 3 / 4, c.colour);
        const Ink turned = inkOf(card, w * 2 / 3, h * 60 / 100, w, h * 80 / 100, c.colour);
        EXPECT_GT(corner.count, 20u) << c.line;
        EXPECT_GT(middle.count, 4 * corner.count) << c.line << ": the large pip";
        EXPECT_NEAR(double(turned.count), double(corner.count), corner.count * 0.2) << c.line;
        // A red suit must leave no black anywhere on the card and a black suit no red, so the rank
        // cannot differ from its pips.
        EXPECT_EQ(inkOf(card, 0, 0, w, h, c.colour == red ? black : red).count, 0u) << c.line << ": one colour";
        // Half a turn: the turned pip's bounds mirror the upright one's.
        EXPECT_NEAR(double(w - 1 - turned.right), double(corner.left), 1.0) << c.line;
        // Rows run from 0 to h - 1, so on a card 156 high a top bound of 40 mirrors to a bottom
        // bound of 115. One pixel of rounding is allowed.
        EXPECT_NEAR(double(h - 1 - turned.bottom), double(corner.top), 1.0) << c.line;
    }
    const platform::Image joker = renderOne("A/j 56x78 ~joker");
    // Purple: red below 140, blue above 100 and little green, a mix that neither red() nor black()
    // accepts.
    EXPECT_GT(inkOf(joker, 0, 0, joker.width(), joker.height(), [](int r, int g, int b, int a) {
                  return a > 200 && r < 140 && g < 60 && b > 100;
              }).count,
              50u)
        << "the joker's word";
    const platform::Image back = renderOne("A/b 56x78 #3050a0 ~back");
    // Matched exactly, as the fill is flat. More than a third of the 112 x 156 picture, 5824
    // pixels, must have it, which leaves room for the white edge and whatever else the back draws.
    const Ink blue = inkOf(back, 0, 0, back.width(), back.height(),
                           [](int r, int g, int b, int) { return r == 0x30 && g == 0x50 && b == 0xa0; });
    EXPECT_GT(blue.count, back.width() * back.height() / 3) << "the back's colour";
    EXPECT_GT(back.pixelAt(3, back.height() / 2) >> 24, 0xf0u) << "inside a white edge";
}

TEST(ArtRender, InkFramesHoldTheirCaptionAloneUprightOrTurned) {
    const platform::Image upright = renderOne("A/r 16x15 #d01c1c ~ink \"7\"");
    const platform::Image turned = renderOne("A/r 16x15 #d01c1c ~turned \"7\"");
    const unsigned w = upright.width(), h = upright.height();
    const Ink a = inkOf(upright, 0, 0, w, h, red), b = inkOf(turned, 0, 0, w, h, red);
    EXPECT_GT(a.count, 30u);
    // Equal to the pixel: half a turn moves pixels without blending them, so turning must neither
    // gain nor lose ink.
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(upright.pixelAt(0, 0) & 0xff, 0u) << "clear around the ink";
    // A "7" has its bar at the top: the upright one's red is mostly in its
    // upper half, the turned one's in its lower half.
    const unsigned upperA = inkOf(upright, 0, 0, w, h / 2, red).count, upperB = inkOf(turned, 0, 0, w, h / 2, red).count;
    // The picture is 30 rows high, so the upper half is rows 0 to 14.
    EXPECT_GT(upperA, a.count / 2);
    EXPECT_LT(upperB, b.count / 2);
}

TEST(ArtRender, AClearBoxIsEmptyWhereAFaintOneKeepsItsBorder) {
    struct Case {
        const char* line;
        bool border;
    } cases[] = {{"A/blank 20x10 #00000000", false}, {"A/faint 20x10 #ffffff40", true}};
    for (const Case& c : cases) {
        const platform::Image image = renderOne(c.line);
        unsigned seen = 0;
        // Counts pixels with any alpha at all, so a single stray border pixel fails the clear box.
        for (unsigned y = 0; y < image.height(); ++y)
            for (unsigned x = 0; x < image.width(); ++x) seen += (image.pixelAt(x, y) & 0xff) != 0;
        EXPECT_EQ(seen > 0, c.border) << c.line << ": drawn at all";
        // The border is more solid than the fill: alpha 0xc0 at the corner around a fill of 0x40.
        if (c.border) EXPECT_EQ(image.pixelAt(0, 0) & 0xff, 0xc0u) << c.line << ": its border";
    }
}

TEST(ArtRender, CaptionsAreTheirWordsNeverTheFrameName) {
    // The same box with and without a caption: only the captioned one has
    // ink, and a longer caption still fits inside the box.
    struct Case {
        const char* line;
        bool inked;
    } cases[] = {
        {"A/btnVeryLongFrameName 80x28 #10a0c0", false},
        {"A/btnVeryLongFrameName 80x28 #10a0c0 \"DEAL\"", true},
        {"A/x 80x28 #10a0c0 \"DOUBLE OR NOTHING\"", true},
        {"A/x 30x30 #c03030 \"\u2715\"", true},
        {"A/x 300x200 #283c64 ~title \"ARE YOU NEW TO VIDEO POKER?\"", true},
        {"A/x 480x90 #5a3418 ~wood", false},
        {"A/x 480x320 #0e5a3c ~felt", false},
    };
    for (const Case& c : cases) {
        const platform::Image image = renderOne(c.line);
        // All three channels must pass, and none of the fill colours in the table does: #283c64
        // has red under 0x30 but green above it. What passes is therefore ink, or a border, which
        // the inset of 4 pixels below leaves out.
        auto light = [](int r, int g, int b, int) { return r > 0xe8 && g > 0xe8 && b > 0xe8; };
        auto dark = [](int r, int g, int b, int) { return r < 0x30 && g < 0x30 && b < 0x30; };
        const unsigned w = image.width(), h = image.height();
        // Light and dark are added up because the test does not fix which of them a caption uses.
        const unsigned inked = inkOf(image, 4, 4, w - 4, h - 4, light).count + inkOf(image, 4, 4, w - 4, h - 4, dark).count;
        if (c.inked) {
            EXPECT_GT(inked, 20u) << c.line;
        } else {
            EXPECT_EQ(inked, 0u) << c.line;
        }
    }
}

TEST(ArtRender, RowsPutEachLineInItsOwnBand) {
    struct Case {
        const char* line;
        unsigned bands;
    } cases[] = {
        {"A/r 140x120 #d8ccb0 ~rows \"NOTIFICATIONS|SOUND|AUTO SHARE\"", 3},
        {"A/r 140x40 #d8ccb0 ~rows \"ONE LINE\"", 1},
        {"A/r 140x80 #d8ccb0 ~rows \"TOP|\"", 2},  // an empty line leaves its band plain
    };
    for (const Case& c : cases) {
        const platform::Image image = renderOne(c.line);
        const unsigned w = image.width(), h = image.height();
        auto dark = [](int r, int g, int b, int) { return r < 0x40 && g < 0x40 && b < 0x40; };
        for (unsigned i = 0; i < c.bands; ++i) {
            // A 140 x 120 box is 240 pixels high, so its three bands are 80 each, and rows 2 to
            // 77, 82 to 157 and 162 to 237 are counted. Leaving out two rows at each edge keeps
            // anything drawn on the seam from counting as a band's ink.
            const unsigned ink = inkOf(image, 4, h * i / c.bands + 2, w - 4, h * (i + 1) / c.bands - 2, dark).count;
            // A caption that ends in a bar shows up in the manifest line as the bar followed by
            // the closing quote, and its last band is the one without text. For "TOP|" that is
            // band 1, the second.
            const bool empty = std::string(c.line).find("|\"") != std::string::npos && i + 1 == c.bands;
            if (empty) {
                EXPECT_EQ(ink, 0u) << c.line << " band " << i;
            } else {
                EXPECT_GT(ink, 30u) << c.line << " band " << i;
            }
        }
    }
}
