/*
 * Builds small archives with ZipFixture, extracts them and compares the folder tree, the return
 * value and the log with what is expected. Most tests go through extract(), which calls the
 * adapter on a fixed archive path and a fixed destination below one temporary folder; the
 * overwrite test drives ZipArchive directly. The tests tell two kinds of failure apart: a bad
 * entry makes the result false while the other entries are still written, whereas an archive over
 * a limit is refused before anything is written. Limits come from process settings, which the test
 * that sets them must unset again.
 */
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "DNMEngine/network/ZipArchive.h"

#include "TempDir.h"
#include "TestJvm.h"
#include "ZipFixture.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using dunmere::DNMFileSaverAdapter;
using dunmere::ZipArchive;
namespace fs = std::filesystem;

namespace {

// Every file below the folder, as relative path -> content ("/" for folders).
std::map<std::string, std::string> tree(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        // Links are listed as "->" and not read. is_directory() follows a link, so a link to a
        // folder needs the is_symlink() test to avoid being taken for a folder; the iterator does
        // not descend into it either.
        out[rel] = e.is_directory() && !e.is_symlink() ? "/" : e.is_symlink() ? "->" : vqtest::readFile(e.path());
    }
    return out;
}

class Zip : public ::testing::Test {
protected:
    // Folders are created on the Java side, so the JVM must be up before anything is extracted.
    void SetUp() override { vqtest::jvm(); }
    std::string archive() const { return work_.file("bundle.zip"); }
    std::string dest() const { return work_.file("out"); }

    // Extracts with the adapter; the log goes to `log`.
    bool extract(std::string* log = nullptr) {
        // Only one stderr capture can be active at a time, so a test must end its own before
        // calling extract().
        testing::internal::CaptureStderr();
        bool ok = DNMFileSaverAdapter::ExtractFilesIn(archive(), dest());
        std::string text = testing::internal::GetCapturedStderr();
        if (log) *log = text;
        return ok;
    }

    vqtest::TempDir work_;
    // Declared after work_ and so destroyed before it: autoreleased objects go while the temporary
    // folder still exists.
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

TEST_F(Zip, ExtractsFilesAndFoldersWithBackslashNames) {
    std::string big(10000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    vqtest::ZipFixture()
        .add("img\\icon.png", "png")
        .add("empty/")
        .add("deep/er/still/a.txt", "a")
        .add("big.bin", big)
        .add("stored.txt", "stored", true)
        .add("./dot.txt", "dot")
        .write(archive());
    std::string log;
    EXPECT_TRUE(extract(&log));
    EXPECT_NE(log.find("[ZipArchive] 6 entries in the zip file"), std::string::npos) << log;
    auto files = tree(dest());
    EXPECT_EQ(files["img"], "/");
    EXPECT_EQ(files["img/icon.png"], "png");
    EXPECT_EQ(files["empty"], "/");
    EXPECT_EQ(files["deep/er/still/a.txt"], "a");
    EXPECT_EQ(files["big.bin"], big);
    EXPECT_EQ(files["stored.txt"], "stored");
    EXPECT_EQ(files["dot.txt"], "dot");
    // Six entries give ten paths: six from the entries themselves, plus img, deep, deep/er and
    // deep/er/still, which have no entry of their own and are created on the way.
    EXPECT_EQ(files.size(), 10u);  // no temporary files left
}

TEST_F(Zip, OverwriteReplacesOrKeepsExistingFiles) {
    vqtest::writeFile(dest() + "/a.txt", "old a");
    vqtest::writeFile(dest() + "/b.txt", "old b");
    vqtest::ZipFixture().add("a.txt", "new a").add("c.txt", "new c").write(archive());
    auto* zip = new ZipArchive();
    ASSERT_TRUE(zip->UnzipOpenFile(archive()));
    testing::internal::CaptureStderr();
    // Without overwriting, an existing file is skipped, and that is no failure: the result is
    // still true and c.txt is written.
    EXPECT_TRUE(zip->UnzipFileTo(dest(), false));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(vqtest::readFile(dest() + "/a.txt"), "old a");
    EXPECT_EQ(vqtest::readFile(dest() + "/c.txt"), "new c");
    EXPECT_TRUE(zip->UnzipCloseFile());
    // Closing an archive that is already closed also reports success.
    EXPECT_TRUE(zip->UnzipCloseFile());
    zip->release();
    EXPECT_TRUE(extract());
    EXPECT_EQ(vqtest::readFile(dest() + "/a.txt"), "new a");
    // b.txt is not in the archive, so overwriting leaves it alone: extraction merges into the
    // destination and does not clear it first.
    EXPECT_EQ(vqtest::readFile(dest() + "/b.txt"), "old b");
}

TEST_F(Zip, EmptyMissingAndBrokenArchivesFail) {
    // A well-formed archive without entries counts as a failure, like a missing file or one with
    // just the right signature.
    vqtest::ZipFixture().write(archive());
    std::string log;
    EXPECT_FALSE(extract(&log));
    EXPECT_NE(log.find("[ZipArchive] Failed"), std::string::npos) << log;
    EXPECT_NE(log.find("[ZipArchive] Error occurs"), std::string::npos) << log;

    fs::remove(archive());
    EXPECT_FALSE(extract());
    vqtest::writeFile(archive(), "PK\x03\x04 not really a zip");
    EXPECT_FALSE(extract());
}

TEST_F(Zip, HostileNamesAreRefusedAndWrittenNowhere) {
    const std::string hostile[] = {
        "../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "C:/evil.txt", "c:evil.txt",
        "..\\evil.txt", "a\\..\\..\\evil.txt", "\\\\server\\evil.txt", "..", "../", "nulXname.txt",
    };
    for (const auto& name : hostile) {
        SCOPED_TRACE(name);
        fs::remove_all(work_.path());
        fs::create_directories(work_.path());
        vqtest::ZipFixture().add("good/before.txt", "1").add(name, "evil").add("good/after.txt", "2").write(archive());
        // The replacement is exactly as long as the original, so the sizes and offsets in the
        // archive still hold. The length 8 is given because the string would otherwise end at the
        // NUL.
        vqtest::patchFile(archive(), "nulXname", std::string("nul\0name", 8));
        EXPECT_FALSE(extract());  // not the whole archive
        // Lists the folder above the destination, so "../evil.txt", which would land beside "out",
        // shows up too. The two checks after the loop over names cover the absolute path and one
        // level further up.
        auto files = tree(work_.path());
        EXPECT_EQ(files["out/good/before.txt"], "1");
        EXPECT_EQ(files["out/good/after.txt"], "2");
        for (const auto& f : files) EXPECT_EQ(f.first.find("evil"), std::string::npos) << f.first;
        EXPECT_FALSE(vqtest::fileExists("/tmp/evil.txt"));
        EXPECT_FALSE(vqtest::fileExists(work_.path() + "/../evil.txt"));
    }
    // Dots are refused only as a whole component: "c..d" and "..e" are ordinary names. "a/.." is
    // refused although it would lead no further than the destination itself.
    EXPECT_EQ(ZipArchive::SafeEntryName("a\\b/c..d/..e"), "a/b/c..d/..e");
    EXPECT_EQ(ZipArchive::SafeEntryName("a/.."), "");
}

TEST_F(Zip, LinksInTheDestinationCannotLeadOut) {
    vqtest::TempDir outside;
    fs::create_directories(dest());
    fs::create_directory_symlink(outside.path(), dest() + "/link");
    fs::create_symlink(outside.file("target.txt"), dest() + "/file-link");
    vqtest::ZipFixture()
        .add("link/evil.txt", "evil")
        .add("link/sub/evil.txt", "evil")
        .add("file-link", "replaces the link")
        .write(archive());
    // False because of the two entries below "link". The entry named like the file link succeeds:
    // the link is replaced by a regular file, not written through, so target.txt is never created
    // outside.
    EXPECT_FALSE(extract());
    EXPECT_TRUE(fs::is_empty(outside.path()));
    EXPECT_FALSE(fs::is_symlink(dest() + "/file-link"));
    EXPECT_EQ(vqtest::readFile(dest() + "/file-link"), "replaces the link");
}

// A folder beside the destination whose name begins with the destination's
// is outside it, however the link that leads there is written.
TEST_F(Zip, LinksIntoSiblingsSharingTheNamesPrefixCannotLeadOut) {
    // A plain prefix comparison would take ".../out-evil" for a path inside ".../out"; the match
    // has to end at a separator. The relative links resolve from the destination, where they are
    // placed. "ABSOLUTE" is a marker for the sibling's full path, known only at run time.
    const struct {
        const char* sibling;  // beside "out"
        const char* link;     // how dest/link points there
    } cases[] = {
        {"out-evil", "../out-evil"},
        {"outx", "../outx"},
        {"out.d", "../out.d"},
        {"out-evil", "ABSOLUTE"},
        {"out-evil/sub", "../out-evil/sub"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dest());
        fs::remove_all(work_.file("out-evil"));
        fs::remove_all(work_.file("outx"));
        fs::remove_all(work_.file("out.d"));
        const std::string sibling = work_.file(c.sibling);
        fs::create_directories(sibling);
        fs::create_directories(dest());
        fs::create_directory_symlink(std::string(c.link) == "ABSOLUTE" ? sibling : c.link, dest() + "/link");
        fs::create_directory_symlink(".", dest() + "/self");  // leads back inside: allowed
        vqtest::ZipFixture()
            .add("link/evil.txt", "evil")
            .add("link/deeper/evil.txt", "evil")
            .add("self/fine.txt", "fine")
            .write(archive());
        EXPECT_FALSE(extract()) << c.sibling << " via " << c.link;
        EXPECT_TRUE(fs::is_empty(sibling)) << c.sibling << " via " << c.link;
        // self points to the destination, so self/fine.txt arrives as fine.txt directly in it.
        // This keeps the check from being met by refusing links altogether.
        EXPECT_EQ(vqtest::readFile(dest() + "/fine.txt"), "fine") << c.sibling;
        fs::remove(archive());
    }
}

TEST_F(Zip, ArchivesPastTheLimitsAreRefusedWhole) {
    vqtest::ZipFixture().add("a.bin", std::string(3000, 'a')).add("b.bin", std::string(3000, 'b')).write(archive());
    platform::Settings::set("zipMaxTotalBytes", "5000");
    std::string log;
    EXPECT_FALSE(extract(&log));
    EXPECT_NE(log.find("refused: more than 5000 bytes"), std::string::npos) << log;
    // a.bin alone, with 3000 bytes, would fit into 5000. Its absence shows that the total is
    // checked before the first entry is written.
    EXPECT_FALSE(vqtest::fileExists(dest() + "/a.bin"));
    // Exactly the 6000 bytes of both files: the limit itself is still allowed.
    platform::Settings::set("zipMaxTotalBytes", "6000");
    EXPECT_TRUE(extract());
    platform::Settings::unset("zipMaxTotalBytes");

    // The extraction that just succeeded left a.bin here, which would spoil the check that nothing
    // is written.
    fs::remove_all(dest());
    platform::Settings::set("zipMaxEntries", "1");
    EXPECT_FALSE(extract(&log));
    EXPECT_NE(log.find("refused: 2 entries, more than 1"), std::string::npos) << log;
    EXPECT_FALSE(vqtest::fileExists(dest() + "/a.bin"));
    platform::Settings::unset("zipMaxEntries");
}

TEST_F(Zip, AFailedEntryCountsAndKeepsTheFormerFile) {
    vqtest::writeFile(dest() + "/data.txt", "former");
    fs::create_directories(dest() + "/taken.txt/inside");  // a folder where a file goes
    // data.txt is stored uncompressed, so its text appears literally in the archive and can be
    // patched below.
    vqtest::ZipFixture()
        .add("data.txt", "CRCCHECKDATA", true)
        .add("taken.txt", "x")
        .add("fine.txt", "fine")
        .write(archive());
    vqtest::patchFile(archive(), "CRCCHECKDATA", "CRCCHECKDATB");  // stored bytes no longer match
    std::string log;
    EXPECT_FALSE(extract(&log));
    EXPECT_NE(log.find("does not match its checksum"), std::string::npos) << log;
    // The old content survives, so the new bytes must not replace the file before their checksum
    // has been verified.
    EXPECT_EQ(vqtest::readFile(dest() + "/data.txt"), "former");
    EXPECT_EQ(vqtest::readFile(dest() + "/fine.txt"), "fine");
    // A folder that is not empty must not be removed to make room for a file of the same name.
    EXPECT_TRUE(fs::is_directory(dest() + "/taken.txt"));
}
