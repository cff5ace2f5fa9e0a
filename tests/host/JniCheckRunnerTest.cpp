// The JVM's own JNI checker over a runner session: the start-up, the menu's
// question, and eight hands at Jacks or Better. Any warning it gives (a JNI
// call made with an exception pending, or without checking for one) fails.
#include "Command.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

} // namespace

TEST(RunnerUnderTheJniChecker, AStartUpAndEightHandsGiveNoWarning) {
    vqtest::TempDir dir;
    // Surface pixels: No to the question, Jacks or Better, New Hand (which
    // also draws), and the middle of the felt, which closes an announcement.
    std::string script = "1600 tap 600 450\n1640 tap 320 324\n";
    const int kHands = 8;
    for (int k = 0; k < kHands; ++k) {
        const int h = 1740 + 240 * k;
        for (int at : {h, h + 60}) script += std::to_string(at) + " tap 864 612\n";
        for (int at : {h + 200, h + 220}) script += std::to_string(at) + " tap 480 550\n";
    }
    vqtest::writeFile(dir.file("script.txt"), script);
    const vqtest::CommandOutcome r = vqtest::runCommand(
        "JAVA_TOOL_OPTIONS=-Xcheck:jni VELQORA_SERVER_DATA_FOLDER=" + dir.file("server") + " " + VQ_RUNNER +
        " --headless --frames " + std::to_string(1740 + 240 * kHands) + " --documents " + dir.file("docs") +
        " --script " + dir.file("script.txt") + " --calls " + dir.file("calls.txt"));
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 20000);
    ASSERT_NE(r.out.find("Picked up JAVA_TOOL_OPTIONS: -Xcheck:jni"), std::string::npos) << "the checker is not on";
    const std::size_t warning = r.out.find("WARNING");
    EXPECT_EQ(warning, std::string::npos) << r.out.substr(warning == std::string::npos ? 0 : warning, 3000);
    // Every hand was played: each bet is logged as a sink.
    EXPECT_EQ(count(vqtest::readFile(dir.file("calls.txt")), "\teconomy\tsink\tHand_lost\t"), std::size_t(kHands));
}
