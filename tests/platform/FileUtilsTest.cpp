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
