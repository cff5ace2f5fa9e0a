// Typing into a text field end to end in the host runner: a scripted tap
// opens the keyboard, scripted text and keys edit the field, Return closes
// the keyboard and later typing is dropped; the screenshots show the
// placeholder, then exactly the text a label of the expected text shows.
#include "Command.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pixels of the 960 x 640 shot, top-left origin: the field's box and the
// expected line's box, 400 x 60 each.
constexpr unsigned kLeft = 200, kFieldTop = 180, kExpectedTop = 380, kBoxW = 400, kBoxH = 60;

unsigned inked(const platform::Image& shot, unsigned top) {
    unsigned n = 0;
    for (unsigned y = top; y < top + kBoxH; ++y)
        for (unsigned x = kLeft; x < kLeft + kBoxW; ++x)
            if ((shot.pixelAt(x, y) >> 24) > 96) ++n;
    return n;
}

// Whether the two boxes show the same pixels.
bool sameLine(const platform::Image& shot) {
    for (unsigned y = 0; y < kBoxH; ++y)
        for (unsigned x = kLeft; x < kLeft + kBoxW; ++x)
            if (shot.pixelAt(x, kFieldTop + y) != shot.pixelAt(x, kExpectedTop + y)) return false;
    return true;
}

} // namespace

TEST(TextFieldInTheRunner, ScriptedTypingShowsInTheField) {
    vqtest::TempDir dir;
    // The screen is shown from about frame 55 (a fade out and in of 25 frames each).
    vqtest::writeFile(dir.file("script.txt"),
                      "70 screenshot " + dir.file("placeholder.png") + "\n"
                      "70 text typed before the tap\n"
                      "72 tap 400 210\n"
                      "75 text hello\n"
                      "76 key backspace\n"
                      "77 text \xC3\xA9!\n"
                      "80 screenshot " + dir.file("typed.png") + "\n"
                      "82 key return\n"
                      "84 text zzz\n"
                      "86 screenshot " + dir.file("closed.png") + "\n");
    const std::string command = std::string(VQ_RUNNER) + " --headless --frames 90 --documents " + dir.file("docs") +
                                " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt");
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("TEST: typing screen loaded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("TEST: touch end at 200,215"), std::string::npos) << r.out;
    // Before the tap and after Return the keyboard is closed.
    const std::string dropped = "velqora: keyboard closed: typing dropped";
    const std::size_t first = r.out.find(dropped);
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(dropped, first + dropped.size()), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("hello"), std::string::npos) << "typed text in the output: " << r.out;

    auto load = [&](const char* file) {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(file))) << file << ": " << image.error();
        EXPECT_EQ(image.width(), 960u);
        return image;
    };
    const platform::Image placeholder = load("placeholder.png");
    const platform::Image typed = load("typed.png");
    const platform::Image closed = load("closed.png");
    ASSERT_GT(inked(placeholder, kFieldTop), 200u) << "the placeholder shows";
    EXPECT_FALSE(sameLine(placeholder));
    ASSERT_GT(inked(typed, kFieldTop), 200u);
    EXPECT_TRUE(sameLine(typed)) << "the field does not show \"hell\xC3\xA9!\"";
    EXPECT_TRUE(sameLine(closed)) << "typing after Return reached the field";
}
