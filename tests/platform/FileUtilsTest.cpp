// Whole-file reads and writes on the file system, and their failures.
#include "platform/FileUtils.h"

#include "TempDir.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <string>

using platform::FileUtils;

// The 204807 bytes cycle with period 251 (0, 31, 62 ... 248, 28 ...), which divides no
// power-of-two block size, so a block lost, repeated or shifted by the reader shows up as a
// difference.
TEST(DiskFiles, ReadBackWhatWasWrittenByteForByte) {
    vqtest::TempDir dir;
    // Past one read buffer, with NUL bytes.
    std::string data(200 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31 % 251);
    const std::string path = dir.file("data.bin");
    ASSERT_TRUE(FileUtils::writeDiskFile(path, data));
    std::string back;
    ASSERT_TRUE(FileUtils::readDiskFile(path, back));
    EXPECT_EQ(back, data);
    // `back` still holds the bytes of the read before, so a read that appended instead of
    // replacing would give twice the length and fail the comparison.
    EXPECT_TRUE(FileUtils::getFileData(path, back));
    EXPECT_EQ(back, data);

    ASSERT_TRUE(FileUtils::writeDiskFile(path, "short"));  // the whole file is replaced
    EXPECT_EQ(FileUtils::getStringFromFile(path), "short");
    // An empty file is a successful read with an empty result. `back` still holds the large
    // content here, so the read has to clear it.
    ASSERT_TRUE(FileUtils::writeDiskFile(path, ""));
    EXPECT_TRUE(FileUtils::readDiskFile(path, back));
    EXPECT_EQ(back, "");
}

// The return value alone tells an unreadable path from an empty file, since `out` ends up empty in
// both cases. It starts as "stale" to show that a failed read clears it.
TEST(DiskFiles, WhatCannotBeReadIsAFailureNotAnEmptyFile) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("sub/inner.txt"), "x");
    for (const std::string& path : {dir.path(), dir.file("sub"), dir.file("missing.txt")}) {
        std::string out = "stale";
        EXPECT_FALSE(FileUtils::readDiskFile(path, out)) << path;
        EXPECT_EQ(out, "") << path;
        // Filled again because the first read emptied it; otherwise the second check of `out`
        // would prove nothing.
        out = "stale";
        EXPECT_FALSE(FileUtils::getFileData(path, out)) << path;
        EXPECT_EQ(out, "") << path;
    }
}

TEST(DiskFiles, WritesThatCannotBeMadeFail) {
    vqtest::TempDir dir;
    EXPECT_FALSE(FileUtils::writeDiskFile(dir.file("no/such/folder/a.txt"), "x"));
    // A failed write leaves no part of the folder path behind.
    EXPECT_FALSE(vqtest::fileExists(dir.file("no")));
    EXPECT_FALSE(FileUtils::writeDiskFile(dir.path(), "x"));  // a folder
}

// A package that is missing or cannot be read is said once, naming the
// file and why; reads of its entries then fail quietly.
// Every path the full-path lookup gives reads back as the file it names:
// a name given bare, as its package entry, or as a path looked up already;
// an absolute path stays a path on disk.
TEST(Package, EveryPathTheFullPathLookupGivesReadsBack) {
    vqtest::TempDir dir;
    // The names cover a space, nested folders, several dots and UTF-8. The font's content is given
    // with its length, 6, because a plain C string would end at its leading NUL. The empty entry
    // must read as a success, not as missing.
    const std::pair<std::string, std::string> entries[] = {
        {"assets/GameData.json", "{\"content\":{}}"},
        {"assets/fonts/a b.ttf", std::string("\0font\0", 6)},
        {"assets/deep/er/x.plist", "<plist/>"},
        {"assets/dot.name.v2.json", "[]"},
        {"assets/\xc3\xbcn\xc3\xaf.txt", "utf-8 name"},
        {"assets/empty.txt", ""},
    };
    vqtest::ZipFixture zip;
    for (const auto& e : entries) zip.add(e.first, e.second);
    zip.write(dir.file("package.zip"));
    // The package path is static state that outlives the test, so it is set back to empty at the
    // end.
    FileUtils::setPackagePath(dir.file("package.zip"));
    for (const auto& e : entries) {
        // Drops the 7 characters of "assets/": "assets/fonts/a b.ttf" becomes "fonts/a b.ttf".
        const std::string name = e.first.substr(7);
        const std::string looked = FileUtils::fullPathForFilename(name);
        // The four spellings are the bare name, the package entry, the looked-up path and that
        // path looked up again. All must lead to the same bytes.
        for (const std::string& given : {name, e.first, looked, FileUtils::fullPathForFilename(looked)}) {
            const std::string full = FileUtils::fullPathForFilename(given);
            std::string out = "stale";
            EXPECT_TRUE(FileUtils::getFileData(full, out)) << given << " -> " << full;
            EXPECT_EQ(out, e.second) << given << " -> " << full;
            // A looked-up path is a fixed point of the lookup, so callers may pass one through it
            // again without harm.
            EXPECT_EQ(FileUtils::fullPathForFilename(full), full) << "a second lookup changes " << full;
        }
    }
    vqtest::writeFile(dir.file("on disk.txt"), "disk");
    std::string out;
    EXPECT_EQ(FileUtils::fullPathForFilename(dir.file("on disk.txt")), dir.file("on disk.txt"));
    EXPECT_TRUE(FileUtils::getFileData(FileUtils::fullPathForFilename(dir.file("on disk.txt")), out));
    EXPECT_EQ(out, "disk");
    // The lookup reports no error for an unknown name; the failure comes from the read.
    EXPECT_FALSE(FileUtils::getFileData(FileUtils::fullPathForFilename("missing.json"), out));
    FileUtils::setPackagePath("");
}

TEST(Package, AMissingOrUnreadablePackageIsSaidOnceNamingTheFile) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("text.zip"), "this is no zip archive");
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {dir.file("missing.zip"), "No such file or directory"},
        {dir.file("text.zip"), "not a zip archive"},
        {dir.path(), "not a zip archive"},  // a folder opens, and reads fail
        {"", "VELQORA_PACKAGE is not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FileUtils::setPackagePath(c.path);
        // Capturing starts after the path is set, so the message has to come from the reads and
        // not from setting the path.
        testing::internal::CaptureStderr();
        std::string out;
        EXPECT_FALSE(FileUtils::getFileData("GameData.json", out));
        EXPECT_FALSE(FileUtils::getFileData("fonts/a.ttf", out));
        // Asking for an entry needs the package as well, so it must neither succeed nor repeat the
        // message.
        EXPECT_FALSE(FileUtils::packageHasEntry("assets/GameData.json"));
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string line = c.path.empty() ? "no package: " : "cannot open the package " + c.path + ": ";
        const std::size_t at = log.find(line);
        // Stops here when the message is absent, because the searches below start from `at`.
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said twice: " << log;
        // Searching from `at` on makes the reason follow the message's opening.
        EXPECT_NE(log.find(c.why, at), std::string::npos) << log;
    }
}
