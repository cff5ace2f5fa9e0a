// Whole-file reads and writes on the file system, and their failures.
#include "platform/FileUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

using platform::FileUtils;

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
    EXPECT_TRUE(FileUtils::getFileData(path, back));
    EXPECT_EQ(back, data);

    ASSERT_TRUE(FileUtils::writeDiskFile(path, "short"));  // the whole file is replaced
    EXPECT_EQ(FileUtils::getStringFromFile(path), "short");
    ASSERT_TRUE(FileUtils::writeDiskFile(path, ""));
    EXPECT_TRUE(FileUtils::readDiskFile(path, back));
    EXPECT_EQ(back, "");
}

TEST(DiskFiles, WhatCannotBeReadIsAFailureNotAnEmptyFile) {
    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("sub/inner.txt"), "x");
    for (const std::string& path : {dir.path(), dir.file("sub"), dir.file("missing.txt")}) {
        std::string out = "stale";
        EXPECT_FALSE(FileUtils::readDiskFile(path, out)) << path;
        EXPECT_EQ(out, "") << path;
        out = "stale";
        EXPECT_FALSE(FileUtils::getFileData(path, out)) << path;
        EXPECT_EQ(out, "") << path;
    }
}

TEST(DiskFiles, WritesThatCannotBeMadeFail) {
    vqtest::TempDir dir;
    EXPECT_FALSE(FileUtils::writeDiskFile(dir.file("no/such/folder/a.txt"), "x"));
    EXPECT_FALSE(vqtest::fileExists(dir.file("no")));
    EXPECT_FALSE(FileUtils::writeDiskFile(dir.path(), "x"));  // a folder
}

// A package that is missing or cannot be read is said once, naming the
// file and why; reads of its entries then fail quietly.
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
        testing::internal::CaptureStderr();
        std::string out;
        EXPECT_FALSE(FileUtils::getFileData("GameData.json", out));
        EXPECT_FALSE(FileUtils::getFileData("fonts/a.ttf", out));
        EXPECT_FALSE(FileUtils::packageHasEntry("assets/GameData.json"));
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string line = c.path.empty() ? "no package: " : "cannot open the package " + c.path + ": ";
        const std::size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said twice: " << log;
        EXPECT_NE(log.find(c.why, at), std::string::npos) << log;
    }
}
