/*
 * Tests the native file saver adapter against its Java class in a JVM run by the test program.
 * Calls go through JNI, and the recorded Java calls let a test check how often a method was
 * reached and with which arguments, beside the effect on disk. The fixture starts the JVM and
 * empties that record before each test. Behaviour that belongs to a fresh start, or has to be
 * watched from outside, is tested by running this same program again as a child on a temporary
 * folder. The FileSaverChild tests are the child's side and skip themselves in an ordinary run.
 */
#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include "Command.h"
#include "TempDir.h"
#include "TestJvm.h"

#include "platform/Jni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using dunmere::DNMFileSaverAdapter;
namespace fs = std::filesystem;

namespace {

class FileSaver : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        vqtest::clearJavaCalls();
    }
    // Lives as long as the test, so autoreleased objects stay valid until its last check.
    platform::ScopedAutoreleasePool pool_;
};

// Directory order is unspecified, so the names are sorted to allow comparison with a fixed list.
// Hidden files are listed too, which is how a leftover temporary would show.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

const char* const kChildEnv = "VQ_FILE_SAVER_CHILD";

// This test program again, as a child with a JVM of its own on the folder,
// running one of the FileSaverChild tests (under a prefix such as strace).
vqtest::CommandOutcome runChild(const std::string& folder, const std::string& test, const std::string& prefix = "") {
    // Resolved here rather than in the command, where /proc/self would mean the shell or the tool
    // named by the prefix.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // The variables stand before the prefix, so a tool such as strace inherits them and passes
    // them on to the child. The filter limits the child to one test, which keeps it from running
    // its own parent.
    return vqtest::runCommand(std::string(kChildEnv) + "=1 VELQORA_TEST_DOCUMENTS='" + folder + "' " + prefix + " '" +
                              self + "' --gtest_filter=FileSaverChild." + test);
}

} // namespace

// What the child processes of the tests below do.
TEST(FileSaverChild, Starts) {
    if (!std::getenv(kChildEnv)) GTEST_SKIP() << "runs only as a child of the tests below";
    vqtest::jvm();
    EXPECT_FALSE(DNMFileSaverAdapter::GetFilePathInDocuments("").empty());
}

TEST(FileSaverChild, SavesOnce) {
    if (!std::getenv(kChildEnv)) GTEST_SKIP() << "runs only as a child of the tests below";
    vqtest::jvm();
    // A bare name lands in the documents folder, which the parent has pointed at its temporary
    // folder; the parent reads the file back from there.
    EXPECT_TRUE(DNMFileSaverAdapter::SaveFileContentToDocuments("synced.json", "{\"coins\":1200}"));
}

// A rename can reach the disk before the data it names: unless the temporary
// file is synced first, a power cut can leave an empty file in its place.
TEST_F(FileSaver, TheTemporaryFileIsSyncedBeforeItsRename) {
    if (vqtest::runCommand("command -v strace").status != 0) GTEST_SKIP() << "strace is not installed";
    vqtest::TempDir dir;
    std::string log = dir.file("syscalls.txt");
    // The -f option follows threads and child processes as well, since the JVM need not do the
    // writing on the thread that strace starts with.
    auto r = runChild(dir.path(), "SavesOnce",
                      "strace -f -qq -s 4096 -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 -o '" + log + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(vqtest::readFile(dir.file("synced.json")), "{\"coins\":1200}");

    const std::string target = dir.file("synced.json");
    const std::regex temporary("\\.synced\\.json\\.[0-9]+\\.[0-9]+\\.tmp");
    // Captures the path and the descriptor. A failed open ends in "= -1", which the digits do not
    // match, so it is passed over.
    const std::regex opened("openat\\(AT_FDCWD, \"([^\"]*)\", [^)]*\\) = ([0-9]+)");
    std::istringstream lines(vqtest::readFile(log));
    std::string line, tempFd;
    bool synced = false, renamed = false;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, opened) && std::regex_search(m[1].str(), temporary)) {
            tempFd = m[2];  // the last opening before the rename is the one written
            // A sync counts for the latest opening alone, because descriptor numbers are reused
            // and an earlier sync may have been for another file.
            synced = false;
        } else if (!tempFd.empty() && (line.find(" fsync(" + tempFd) != std::string::npos ||
                                       line.find(" fdatasync(" + tempFd) != std::string::npos)) {
            synced = true;
        } else if (line.find("rename") != std::string::npos && line.find("\"" + target + "\"") != std::string::npos) {
            renamed = true;
            // Stops at the first rename onto the target, so a sync that comes after it cannot
            // count.
            break;
        }
    }
    ASSERT_TRUE(renamed) << "no rename onto " << target << " in " << vqtest::readFile(log).substr(0, 4000);
    EXPECT_FALSE(tempFd.empty()) << "the temporary file was never opened";
    EXPECT_TRUE(synced) << "renamed before the temporary file (fd " << tempFd << ") was synced";
}

// Writes cut by a kill leave temporaries behind; the next start removes those
// of processes that are gone, and nothing else.
TEST_F(FileSaver, TemporariesOfGoneProcessesAreRemovedAtStart) {
    vqtest::TempDir dir;
    // A process id that is surely gone: a child that has exited.
    auto gone = vqtest::runCommand("sh -c 'echo $$'");
    ASSERT_EQ(gone.status, 0);
    // The shell printed its own process id and a newline; what follows the first line is cut off.
    std::string deadPid = gone.out.substr(0, gone.out.find('\n'));
    // This process is still alive while the child starts, so a temporary bearing its id must be
    // left alone.
    std::string livePid = std::to_string(getpid());
    fs::create_directories(dir.file("achievements/img"));
    // The form to be removed is a leading dot, a name, the id of a gone process, a run of letters
    // or digits, and .tmp at the very end. The kept entries break one of these conditions: "a-b"
    // has a hyphen, and .tmp.bak does not end in .tmp. Two entries lie in a subfolder to show that
    // the removal goes below the top.
    const struct {
        std::string name;
        bool removed;
    } files[] = {
        {".standardUserDefaults.json." + deadPid + ".4815162342.tmp", true},
        {"achievements/img/.icon.png." + deadPid + ".1.tmp", true},
        {"achievements/img/.zipentry." + deadPid + ".aZ09xY.tmp", true},  // an extraction's
        {".standardUserDefaults.json." + livePid + ".99.tmp", false},  // a live writer's
        {".standardUserDefaults.json4815162342.tmp", false},           // not of this form
        {"standardUserDefaults.json." + deadPid + ".1.tmp", false},    // not hidden
        {".notes." + deadPid + ".1.tmp.bak", false},
        {".notes." + deadPid + ".a-b.tmp", false},
        {"standardUserDefaults.json", false},
    };
    // All files must exist before the child runs, as the removal happens when it starts.
    for (const auto& f : files) vqtest::writeFile(dir.file(f.name), "partial");
    auto r = runChild(dir.path(), "Starts");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const auto& f : files) EXPECT_EQ(vqtest::fileExists(dir.file(f.name)), !f.removed) << f.name;
}

// The saved files hold the player's data: only their owner reads them, in a
// folder the save makes when it is missing, and a replace keeps it so.
TEST_F(FileSaver, ASavedFileIsItsOwnersAlone) {
    vqtest::TempDir dir;
    const std::string path = dir.file("new/folder/saved.json");
    // The first round creates the folder and the file, the second replaces the file, and the mode
    // must come out the same both times.
    for (const char* content : {"{}", "{\"coins\":1}"}) {
        ASSERT_TRUE(DNMFileSaverAdapter::SaveFileContentToDocuments(path, content));
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask leaves the permission bits and drops the file type that st_mode also holds.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << content;
        EXPECT_EQ(vqtest::readFile(path), content);
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("new/folder")))
        names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"saved.json"}) << "no temporary left";
}

TEST_F(FileSaver, NothingIsKeptWhileRecordingIsOff) {
    vqtest::TempDir dir;
    // With recording on, fifty saves of this size would keep some 50 MiB of arguments in memory.
    const std::string big(1 << 20, 'x');
    vqtest::recordJavaCalls(false);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(DNMFileSaverAdapter::SaveFileContentToDocuments(dir.file("big.txt"), big + std::to_string(i)));
    EXPECT_TRUE(vqtest::javaCalls().empty());
    // The switch is shared by the whole program, so it is turned on again before the remaining
    // checks and for later tests.
    vqtest::recordJavaCalls(true);
    EXPECT_EQ(vqtest::readFile(dir.file("big.txt")), big + "49");
    DNMFileSaverAdapter::GetFilePathInDocuments("a");
    EXPECT_EQ(vqtest::javaCalls().size(), 1u);
}

TEST_F(FileSaver, TheJavaClassHasAllElevenMethods) {
    const std::pair<const char*, const char*> methods[] = {
        {"testFunction", "()V"},
        {"SaveFileContentFromURL", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"SaveFileContentToDocuments", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"CreateFolderInPath", "(Ljava/lang/String;)V"},
        {"CopyFromAssets", "(Ljava/lang/String;)V"},
        {"SaveFileToDocumentsFromDownloads", "(Ljava/lang/String;)Z"},
        {"RemoveFileInDocuments", "(Ljava/lang/String;)V"},
        {"getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"getFileContents", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"ExtractFiles", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"getUserAgent", "()Ljava/lang/String;"},
    };
    // JNI finds a method by its exact name and signature, so changing a parameter or return type
    // on the Java side makes the lookup fail here just as a rename would. In the signatures V is
    // void and Z is boolean.
    for (const auto& m : methods) {
        platform::JniMethodInfo info;
        EXPECT_TRUE(platform::Jni::getStaticMethodInfo(info, "com/dunmere/dnmjavalib/DNMFileSaver", m.first, m.second))
            << m.first;
    }
}

TEST_F(FileSaver, DocumentsPathsComeFromJava) {
    // An empty name gives the folder itself, without a slash at the end.
    EXPECT_EQ(DNMFileSaverAdapter::GetFilePathInDocuments(""), vqtest::documentsDir());
    EXPECT_EQ(DNMFileSaverAdapter::GetFilePathInDocuments("standardUserDefaults.json"),
              vqtest::documentsDir() + "/standardUserDefaults.json");
    auto calls = vqtest::javaCalls("DNMFileSaver.getFilePathInDocuments");
    ASSERT_EQ(calls.size(), 2u);
    // Index 1 is the second call; the first carried the empty name.
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"standardUserDefaults.json"});
}

TEST_F(FileSaver, WorkerThreadsGetTheSameAnswers) {
    std::string path, agent;
    bool saved = false;
    std::thread worker([&] {  // not attached to the VM until the first call
        path = DNMFileSaverAdapter::GetFilePathInDocuments("x.json");
        saved = DNMFileSaverAdapter::SaveFileContentToDocuments("from-worker.txt", "w");
        agent = DNMFileSaverAdapter::GetUserAgent();
    });
    worker.join();
    // Read after the join, so the worker's plain variables are complete, and compared with what
    // the main thread is told.
    EXPECT_EQ(path, DNMFileSaverAdapter::GetFilePathInDocuments("x.json"));
    EXPECT_TRUE(saved);
    EXPECT_EQ(vqtest::readFile(vqtest::documentsDir() + "/from-worker.txt"), "w");
    EXPECT_EQ(agent, DNMFileSaverAdapter::GetUserAgent());
}

TEST_F(FileSaver, SavingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    vqtest::TempDir dir;  // somewhere apart from the other tests' files
    std::string name = dir.path() + "/notes.json";
    // The first text has a two-byte UTF-8 letter, an escaped newline and a real one, which must
    // all survive the trip through Java strings. The shorter text must leave no tail of the longer
    // one, and the empty text must leave an empty file.
    const std::string contents[] = {"{\"a\":\"caf\xc3\xa9\\n\"}\n", "short", ""};
    for (const auto& content : contents) {
        EXPECT_TRUE(DNMFileSaverAdapter::SaveFileContentToDocuments(name, content));
        EXPECT_EQ(vqtest::readFile(name), content);
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"notes.json"});
    }
    EXPECT_TRUE(DNMFileSaverAdapter::SaveFileContentToDocuments("saved-by-name.txt", "in documents"));
    EXPECT_EQ(vqtest::readFile(vqtest::documentsDir() + "/saved-by-name.txt"), "in documents");
    auto calls = vqtest::javaCalls("DNMFileSaver.SaveFileContentToDocuments");
    // Three saves in the loop and one by bare name, which is therefore at index 3. The name
    // reaches Java as given, not as a full path.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].args, (std::vector<std::string>{"saved-by-name.txt", "in documents"}));

    fs::create_directories(dir.path() + "/taken/x");  // a folder where the file goes
    // The failure is expected, so whatever it prints is kept out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DNMFileSaverAdapter::SaveFileContentToDocuments(dir.path() + "/taken", "x"));
    testing::internal::GetCapturedStderr();
}

TEST_F(FileSaver, FoldersAndRemoval) {
    vqtest::TempDir dir;
    DNMFileSaverAdapter::CreateFolderInPath(dir.path() + "/a/b/c");
    EXPECT_TRUE(fs::is_directory(dir.path() + "/a/b/c"));
    vqtest::writeFile(dir.path() + "/a/b/c/f.txt", "x");
    vqtest::writeFile(dir.path() + "/keep.txt", "x");
    fs::create_symlink(dir.path() + "/keep.txt", dir.path() + "/a/link");
    DNMFileSaverAdapter::RemoveFileInDocuments(dir.path() + "/a");
    EXPECT_FALSE(vqtest::fileExists(dir.path() + "/a"));
    EXPECT_TRUE(vqtest::fileExists(dir.path() + "/keep.txt"));  // links are not followed
    DNMFileSaverAdapter::RemoveFileInDocuments(dir.path() + "/keep.txt");
    EXPECT_FALSE(vqtest::fileExists(dir.path() + "/keep.txt"));
    // Removing what does not exist must pass quietly, and it still reaches Java, which makes it
    // the third call counted below.
    DNMFileSaverAdapter::RemoveFileInDocuments(dir.path() + "/never-there");
    EXPECT_EQ(vqtest::javaCalls("DNMFileSaver.RemoveFileInDocuments").size(), 3u);
}

TEST_F(FileSaver, ExistenceTestsAndWholeFileReads) {
    vqtest::TempDir dir;
    // The length is given because a string built from the literal alone would stop at the zero
    // byte: 6 + 1 + 5 = 12 bytes.
    vqtest::writeFile(dir.file("a.txt"), std::string("before\0after", 12));
    EXPECT_TRUE(DNMFileSaverAdapter::FileExistAtPath(dir.file("a.txt")));
    EXPECT_FALSE(DNMFileSaverAdapter::FileExistAtPath(dir.file("b.txt")));
    // The content comes back as text that ends at the first zero byte, so this read does not suit
    // binary files.
    EXPECT_EQ(DNMFileSaverAdapter::GetFileFileContent(dir.file("a.txt")), "before");
    // A missing file reads the same as an empty one; FileExistAtPath is what tells them apart.
    EXPECT_EQ(DNMFileSaverAdapter::GetFileFileContent(dir.file("b.txt")), "");

    // Relative paths name package entries under "assets/", case-sensitively.
    EXPECT_TRUE(DNMFileSaverAdapter::FileExistAtPath("settings.json"));
    EXPECT_FALSE(DNMFileSaverAdapter::FileExistAtPath("Settings.json"));
    // The prefix is added to whatever is passed, so this would look for
    // assets/assets/settings.json.
    EXPECT_FALSE(DNMFileSaverAdapter::FileExistAtPath("assets/settings.json"));
    EXPECT_FALSE(DNMFileSaverAdapter::FileExistAtPath("missing.json"));
    EXPECT_EQ(DNMFileSaverAdapter::GetFileFileContent("settings.json").front(), '{');

    EXPECT_EQ(DNMFileSaverAdapter::GetFilePathInBundle("GameData", "json"), "GameData.json");
    platform::Array* none = DNMFileSaverAdapter::GetFileFileContent("settings.json", "json");
    // The overload with a type returns an empty array rather than null, so a caller can count it
    // without a check.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->count(), 0u);
}

TEST_F(FileSaver, UserAgentDownloadsAndTheRest) {
    EXPECT_NE(DNMFileSaverAdapter::GetUserAgent().find("Velqora/"), std::string::npos);
    vqtest::setJavaAnswer("DNMFileSaver.getUserAgent", "Scripted/2.0");
    // The adapter had already been given the real agent above, so the scripted one shows that it
    // asks Java again instead of keeping the first answer.
    EXPECT_EQ(DNMFileSaverAdapter::GetUserAgent(), "Scripted/2.0");
    // Scripted answers would otherwise stay in place for the tests that follow.
    vqtest::clearJavaAnswers();

    vqtest::writeFile(vqtest::documentsDir() + "/downloads/bundle.zip", "zip bytes");
    EXPECT_TRUE(DNMFileSaverAdapter::SaveFileToDocumentsFromDownloads("bundle.zip"));
    EXPECT_EQ(vqtest::readFile(vqtest::documentsDir() + "/bundle.zip"), "zip bytes");
    EXPECT_FALSE(DNMFileSaverAdapter::SaveFileToDocumentsFromDownloads("bundle.zip"));  // moved already

    // Calls the Java method directly rather than through the adapter; the bare name is looked up
    // in the documents folder, where the file was just moved.
    EXPECT_EQ(vqtest::callStaticString("com/dunmere/dnmjavalib/DNMFileSaver", "getFileContents",
                                       "(Ljava/lang/String;)Ljava/lang/String;", {"bundle.zip"}),
              "zip bytes");
    DNMFileSaverAdapter::TestFunction();
    DNMFileSaverAdapter::CopyFromAssets("settings.json");
    EXPECT_EQ(vqtest::javaCalls("DNMFileSaver.testFunction").size(), 1u);
    EXPECT_EQ(vqtest::javaCalls("DNMFileSaver.CopyFromAssets").size(), 1u);
}
