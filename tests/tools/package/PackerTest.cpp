/*
 * Packs two folders that hold the same files, written in opposite orders and with different times,
 * and requires archives equal byte for byte. One archive is then read back through the engine's
 * FileUtils, and packing a missing folder must fail.
 */
#include "Command.h"
#include "TempDir.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool pack(const std::string& folder, const std::string& archive) {
    return vqtest::runCommand(std::string(VQ_PACKER) + " '" + folder + "' '" + archive + "'").status == 0;
}

} // namespace

TEST(Packer, SameSourcesGiveTheSameBytesAndTheEngineReadsThem) {
    vqtest::TempDir a, b;
    for (const auto* dir : {&a, &b}) {
        // Written in different orders, at different times.
        bool reversed = dir == &b;
        const char* names[] = {"z.json", "fonts/f.ttf", "a.txt"};
        // The second folder takes index 2 - i, so it is filled from the last name to the first.
        // Each file holds its own name, which the read of z.json below relies on.
        for (int i = 0; i < 3; ++i) vqtest::writeFile(dir->file("src/") + names[reversed ? 2 - i : i], names[reversed ? 2 - i : i]);
        fs::last_write_time(dir->file("src/a.txt"), fs::file_time_type::clock::now() - std::chrono::hours(reversed ? 50 : 1));
    }
    ASSERT_TRUE(pack(a.file("src"), a.file("p.zip")));
    ASSERT_TRUE(pack(b.file("src"), b.file("p.zip")));
    EXPECT_EQ(vqtest::readFile(a.file("p.zip")), vqtest::readFile(b.file("p.zip")));

    platform::FileUtils::setPackagePath(a.file("p.zip"));
    EXPECT_TRUE(platform::FileUtils::packageHasEntry("assets/fonts/f.ttf"));
    EXPECT_EQ(platform::FileUtils::getStringFromFile("z.json"), "z.json");
    EXPECT_FALSE(pack(a.file("missing"), a.file("q.zip")));
}
