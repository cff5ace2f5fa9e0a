/*
 * Exercises a key-value store kept as JSON against real files in the documents folder. The store
 * loads in its constructor, from the main file or else from the last good copy, so a test puts its
 * files in place before it makes a `Loaded`. synchronize() only hands the text over; flush() waits
 * for the write and tells whether it was saved, and what the store owes the GL thread runs when
 * the test pumps it. The fixture empties the folder of store files first, and table tests call
 * SetUp() again for each row. The crash test starts this same binary as a child, kills it and
 * loads what it left.
 */
#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"

#include "GlThreadPump.h"
#include "TempDir.h"
#include "TestJvm.h"

#include "platform/Number.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <linux/capability.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// posix_spawn gives the child just the envp it is handed, so the crash test copies all of this and
// appends its own two entries.
extern char** environ;

using dunmere::DNMJSONParser;
using dunmere::DNMString;
using dunmere::DNMUserDefaults;

namespace {

std::string mainFile() {
    return vqtest::documentsDir() + "/" + DNMUserDefaults::kFileName;
}

std::string lastGoodFile() {
    return vqtest::documentsDir() + "/" + DNMUserDefaults::kLastGoodFileName;
}

// Counts the deliveries of one notification.
class Deliveries : public platform::Object {
public:
    explicit Deliveries(const std::string& name) {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VQ_SEL_OBJECT(Deliveries::hit), name, nullptr);
    }
    // The object lives on a test's stack, so its registration has to end before it does.
    ~Deliveries() override { dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }
    void hit(platform::Object*) { ++count; }
    int count = 0;
};

// A fresh store loaded from the documents folder, released at scope end.
struct Loaded {
    // The files are read right here. Whatever a test wants loaded or logged must be set up before
    // the declaration.
    DNMUserDefaults* d = new DNMUserDefaults();
    // Some tests call synchronize() without flush() and read the file after the scope, so they
    // count on this release to let the write finish.
    ~Loaded() { d->release(); }
    DNMUserDefaults* operator->() const { return d; }
};

// A write handed over and ended; true when it saved the file.
bool written(const Loaded& d) {
    // synchronize() returns true even for a write that fails later, so the result of the save
    // comes from flush().
    return d->synchronize() && d->flush();
}

// Every entry of the documents folder whose name begins with the store's file name.
std::vector<std::string> storeFiles() {
    // SetUp() deletes what this returns, so a file is cleared between tests only if its name
    // starts with the store's file name.
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    for (const auto& e : std::filesystem::directory_iterator(vqtest::documentsDir()))
        if (e.path().filename().string().rfind(DNMUserDefaults::kFileName, 0) == 0) out.push_back(e.path().string());
    // directory_iterator gives no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

// The files that a load moved aside.
std::vector<std::string> movedAside() {
    std::vector<std::string> out;
    for (const std::string& f : storeFiles())
        if (f.find(".unreadable-") != std::string::npos) out.push_back(f);
    return out;
}

bool somethingAt(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a link counts as present even when its target is missing,
    // and no FIFO or device is opened.
    return lstat(path.c_str(), &st) == 0;
}

// For the calling thread, the capabilities that let root read any file are
// off while this lives (a no-op for other users, who cannot read such files anyway).
class WithoutReadOverride {
public:
    WithoutReadOverride() {
        // Version 3 of the call splits the capability bits over two 32-bit structs, hence the
        // arrays of two. The header's zero pid means the calling thread.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        // On failure active_ stays false and the destructor changes nothing.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so they sit in the first struct. Only the
        // effective set shrinks; the permitted set keeps them, which is what allows the destructor
        // to raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutReadOverride() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Counts the calls recorded since the last clearJavaCalls(), which SetUp() makes. Other files
// saved through the same Java method are left out.
int savesOfTheFile() {
    int n = 0;
    for (const auto& c : vqtest::javaCalls("DNMFileSaver.SaveFileContentToDocuments"))
        if (!c.args.empty() && c.args[0] == DNMUserDefaults::kFileName) ++n;
    return n;
}

// A number inside this many arrays.
platform::Object* deep(int depth) {
    // The number is not counted as a level: deep(0) is 1 and deep(2) is [[1]].
    platform::Object* inner = DNMString::createWithInt(1);
    for (int i = 0; i < depth; ++i) {
        platform::Array* a = platform::Array::create();
        a->addObject(inner);
        inner = a;
    }
    return inner;
}

class UserDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        // remove_all rather than remove, because a test may leave a non-empty folder where the
        // file goes.
        for (const std::string& f : storeFiles()) std::filesystem::remove_all(f);
        vqtest::clearJavaCalls();
    }
    // Keeps the autoreleased values of a test alive until the fixture goes, across repeated
    // SetUp() calls too.
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

TEST_F(UserDefaults, EveryTwentiethCountedChangeWritesTheFile) {
    Loaded d;
    for (int i = 1; i <= 19; ++i) d->setInt(i, "k" + std::to_string(i));
    EXPECT_EQ(savesOfTheFile(), 0);
    EXPECT_FALSE(vqtest::fileExists(mainFile()));
    // An explicit write leaves the count at 19, so the next change is still the twentieth.
    EXPECT_TRUE(written(d));  // does not move the countdown
    EXPECT_EQ(savesOfTheFile(), 1);
    d->setString("twenty", "k20");
    EXPECT_TRUE(d->flush());
    EXPECT_EQ(savesOfTheFile(), 2);
    EXPECT_NE(vqtest::readFile(mainFile()).find("\"k20\":\"twenty\""), std::string::npos);
    // The count is of calls, not of differing values: nineteen sets of the same true count, and
    // the false below is the twentieth.
    for (int i = 1; i <= 19; ++i) d->setBool(true, "b");
    EXPECT_TRUE(d->flush());
    EXPECT_EQ(savesOfTheFile(), 2);
    d->setBool(false, "b");
    EXPECT_TRUE(d->flush());
    EXPECT_EQ(savesOfTheFile(), 3);
}

TEST_F(UserDefaults, SetObjectCountsBeforeItStores) {
    Loaded d;
    for (int i = 0; i < 19; ++i) d->setInt(i, "n");
    platform::Array* list = platform::Array::create();
    list->addObject(DNMString::createWithInt(7));
    // The twentieth change. Its count triggers the write before the list is stored, so the written
    // text lacks the list although getObject() already returns it.
    d->setObject(list, "list");
    EXPECT_TRUE(d->flush());
    EXPECT_EQ(savesOfTheFile(), 1);
    EXPECT_EQ(vqtest::readFile(mainFile()).find("list"), std::string::npos);
    // The very same pointer: the store holds the object it was given, not a copy.
    EXPECT_EQ(d->getObject("list"), list);
    ASSERT_TRUE(written(d));
    EXPECT_NE(vqtest::readFile(mainFile()).find("\"list\":[7]"), std::string::npos);
}

TEST_F(UserDefaults, ValuesSurviveARestart) {
    // Mixes a two-byte UTF-8 letter with the characters that JSON must escape: quotes,
    // backslashes, a newline, a tab and a control byte.
    const std::string tricky = "Jos\xc3\xa9 \"the ace\" C:\\cards\\\n\ttab \x01";
    {
        Loaded d;
        d->setBool(true, "isAppInstalled");
        d->setInt(-5, "coins");
        d->setFloat(0.1f, "volume");
        d->setDouble(2.5, "ratio");
        d->setString(tricky, "name");
        platform::Dictionary* record = platform::Dictionary::create();
        record->setObject(DNMString::createWithString("x\"y"), "key \"quoted\"");
        d->setObject(record, "record");
        ASSERT_TRUE(d->synchronize());
    }
    EXPECT_NE(vqtest::readFile(mainFile()).find("\"volume\":0.100000"), std::string::npos);
    Loaded d;
    EXPECT_TRUE(d->getBool("isAppInstalled"));
    EXPECT_EQ(d->getInt("coins"), -5);
    EXPECT_FLOAT_EQ(d->getFloat("volume"), 0.1f);
    // The file holds six decimals, so the double read back is 0.1 itself. The float 0.1f widened
    // to a double would be about 0.1000000015 and fail here.
    EXPECT_DOUBLE_EQ(d->getDouble("volume"), 0.1);
    EXPECT_DOUBLE_EQ(d->getDouble("ratio"), 2.5);
    EXPECT_EQ(d->getString("name"), tricky);
    auto* record = dynamic_cast<platform::Dictionary*>(d->getObject("record"));
    ASSERT_NE(record, nullptr);
    auto* inner = dynamic_cast<DNMString*>(record->objectForKey("key \"quoted\""));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getString(), "x\"y");
    EXPECT_TRUE(d->getBool("coins"));  // any typed text serves any getter
    EXPECT_TRUE(d->haveString("coins"));
    EXPECT_FALSE(d->haveInt("absent"));
    EXPECT_EQ(d->getString("absent"), "");
    EXPECT_EQ(d->getInt("absent"), 0);
    EXPECT_FALSE(d->getBool("absent"));
    EXPECT_EQ(d->getObject("absent"), nullptr);
    EXPECT_EQ(d->getInt("record"), 0);  // a dictionary read as a number
}

TEST_F(UserDefaults, UnwritableValuesAreRefusedWhenSet) {
    Loaded d;
    d->setInt(1, "kept");
    // The store takes DNMString values and containers of them. An engine string, a null, or a
    // dictionary with a number object somewhere inside is dropped, and the key stays absent.
    d->setObject(platform::String::create("plain engine string"), "bad");
    platform::Dictionary* nested = platform::Dictionary::create();
    nested->setObject(platform::Number::create(3), "n");
    d->setObject(nested, "badNested");
    d->setObject(nullptr, "null");
    EXPECT_EQ(d->getObject("bad"), nullptr);
    EXPECT_EQ(d->getObject("badNested"), nullptr);
    EXPECT_TRUE(written(d));
    // Compared whole, so a trace of any refused key would show.
    EXPECT_EQ(vqtest::readFile(mainFile()), "{\"kept\":1}");
}

TEST_F(UserDefaults, TheFlushReportsAFailedWrite) {
    Loaded d;
    d->setInt(1, "a");
    // A file cannot replace a folder, and the inner folder keeps it from being removed as an empty
    // one.
    std::filesystem::create_directories(mainFile() + "/in-the-way");  // a folder where the file goes
    EXPECT_TRUE(d->synchronize()) << "handed over";
    EXPECT_FALSE(d->flush());
    std::filesystem::remove_all(mainFile());
    // No value changed since the failure; synchronize() still writes the full text once the way is
    // free.
    EXPECT_TRUE(written(d));
    EXPECT_EQ(vqtest::readFile(mainFile()), "{\"a\":1}");
    // A saved write brings both files to the same text.
    EXPECT_EQ(vqtest::readFile(lastGoodFile()), "{\"a\":1}");
}

TEST_F(UserDefaults, AnUnreadableFileFallsBackToTheLastGoodCopy) {
    const struct {
        const char* main;
        const char* lastGood;
        const char* expectedCoins;
    } cases[] = {
        {"{\"coins\":", nullptr, ""},                  // nothing good: empty
        {"[1,2]", nullptr, ""},                       // not an object
        {"{\"coins\":", "{\"coins\":40}", "40"},       // cut: the copy
        {"garbage", "{\"coins\":41}", "41"},
        {nullptr, "{\"coins\":42}", "42"},             // missing: the copy
        {"{\"coins\":43}", "{\"coins\":1}", "43"},     // readable: the file
        {"{\"coins\":", "also bad", ""},
    };
    for (const auto& c : cases) {
        // The row before ended with a save, which left both files behind; without this a row with
        // no copy would load that one.
        SetUp();
        if (c.main) vqtest::writeFile(mainFile(), c.main);
        if (c.lastGood) vqtest::writeFile(lastGoodFile(), c.lastGood);
        // Must start before the store is made, since the fallback is logged while loading.
        testing::internal::CaptureStderr();
        Loaded d;
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(d->getString("coins"), c.expectedCoins) << (c.main ? c.main : "(none)");
        // Only the row that expects 43 loads its main file, so each other row has to log a
        // message, also when the copy is bad and the store starts empty.
        bool fellBack = !c.main || std::string(c.expectedCoins) != "43";
        EXPECT_EQ(log.find("[DNMUserDefaults]") != std::string::npos, fellBack) << log;
        // The next write replaces a bad file with a valid object.
        d->setInt(7, "after");
        ASSERT_TRUE(written(d));
        Loaded again;
        EXPECT_EQ(again->getInt("after"), 7);
    }
}

TEST_F(UserDefaults, AFileCutAtAnyByteLoadsTheLastGoodCopy) {
    {
        Loaded d;
        for (int i = 0; i < 8; ++i) d->setString("value \"" + std::to_string(i) + "\" \xc3\xa9\n", "key" + std::to_string(i));
        d->setDouble(1.25, "real");
        d->setBool(true, "flag");
        ASSERT_TRUE(d->synchronize());
    }
    const std::string whole = vqtest::readFile(mainFile());
    // The loop relies on this: the copy equals the uncut file and, as no store in the loop changes
    // a value, it stays whole for every cut.
    ASSERT_EQ(vqtest::readFile(lastGoodFile()), whole);
    ASSERT_GT(whole.size(), 200u);
    testing::internal::CaptureStderr();  // one fallback message per cut
    // Runs from an empty file to one that lacks just its last byte, so the closing brace is
    // missing each time.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        vqtest::writeFile(mainFile(), whole.substr(0, cut));
        Loaded d;
        // A parser that kept the part before the cut would return some of these keys and miss
        // others, so several are checked.
        ASSERT_EQ(d->getString("key7"), "value \"7\" \xc3\xa9\n") << "cut at " << cut;
        ASSERT_EQ(d->getString("key0"), "value \"0\" \xc3\xa9\n") << "cut at " << cut;
        ASSERT_TRUE(d->getBool("flag")) << "cut at " << cut;
        // The cut file is kept, whole, under a dated name.
        auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u) << "cut at " << cut;
        ASSERT_EQ(vqtest::readFile(aside[0]), whole.substr(0, cut));
        // Leaves the folder with no moved file, so the next cut can expect exactly one.
        std::filesystem::remove(aside[0]);
    }
    testing::internal::GetCapturedStderr();
}

TEST_F(UserDefaults, TextThatLooksLikeANumberStaysAStringAcrossARestart) {
    const std::string texts[] = {"42", "1e5", "-0", "007", "1.8e+308", "0x10", "true", ""};
    {
        Loaded d;
        for (const auto& t : texts) d->setString(t, "key " + t);
        ASSERT_TRUE(d->synchronize());
    }
    Loaded d;
    for (const auto& t : texts) {
        auto* s = dynamic_cast<DNMString*>(d->getObject("key " + t));
        ASSERT_NE(s, nullptr) << t;
        // The text alone proves little: a bare 42 would also read back as "42". The type shows
        // that it was written with quotes.
        EXPECT_TRUE(s->isString()) << t;
        EXPECT_EQ(s->getString(), t);
    }
}

// A value built in code must not make the stored text unreadable: before, a
// number out of a double's range was written bare and the next start loaded
// an empty store from both files.
TEST_F(UserDefaults, NoStoredValueEmptiesTheStoreAtTheNextStart) {
    // The first row is out of range through rounding: DBL_MAX is about 1.7977e+308, and three
    // significant digits make it 1.8e+308, more than a double can hold. The last row stops one
    // array short of the limit because the store's own object is a level too.
    const struct {
        const char* what;
        // Made once for the whole table; the fixture's pool keeps it alive through every row.
        platform::Object* value;
        bool kept;              // false: refused when set
        // Empty for the containers, as an array read as a string gives no text.
        std::string readsBack;  // the text a scalar reads back as
    } cases[] = {
        {"DBL_MAX as %.3g", DNMString::createWithFormat("%.3g", DBL_MAX), true, "1.8e+308"},
        {"-1e999", DNMString::createWithFormat("-1e999"), true, "-1e999"},
        {"a bare integer of 400 digits", DNMString::createWithFormat("%s", std::string(400, '7').c_str()), true,
         std::string(400, '7')},
        {"containers nested 999 deep", deep(999), false, ""},
        {"containers nested to the writer's limit", deep(DNMJSONParser::kMaxWriteDepth - 1), true, ""},
    };
    for (const auto& c : cases) {
        SetUp();
        testing::internal::CaptureStderr();
        {
            Loaded d;
            d->setInt(1200, "coins");
            d->setObject(c.value, "value");
            ASSERT_TRUE(d->synchronize()) << c.what;
        }
        Loaded d;
        testing::internal::GetCapturedStderr();
        // The neighbour value tells whether the odd one cost the rest of the store.
        EXPECT_EQ(d->getInt("coins"), 1200) << c.what;
        // With nothing moved aside, the main file itself was loaded and the copy did not stand in
        // for it.
        EXPECT_TRUE(movedAside().empty()) << c.what;
        EXPECT_EQ(d->getObject("value") != nullptr, c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(d->getString("value"), c.readsBack) << c.what;
        }
    }
}

// The writer's text is checked before either file is replaced. A bare
// integer that passes a double's range before its exponent brings it back
// loads, but the check refuses it; what it refuses reaches neither file.
TEST_F(UserDefaults, ATextTheCheckRefusesReplacesNeitherFile) {
    Loaded d;
    d->setInt(1, "kept");
    ASSERT_TRUE(written(d));
    // The digits alone make 10^400, beyond a double, but with the exponent the value is 10^100.
    // Setting it succeeds; the refusal comes when the text is checked for writing, so flush()
    // reports it and synchronize() does not.
    d->setObject(DNMString::createWithFormat("1%se-300", std::string(400, '0').c_str()), "value");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(d->synchronize()) << "handed over";
    EXPECT_FALSE(d->flush());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("does not read back"), std::string::npos) << log;
    EXPECT_EQ(vqtest::readFile(mainFile()), "{\"kept\":1}");
    EXPECT_EQ(vqtest::readFile(lastGoodFile()), "{\"kept\":1}");
}

// A main file that exists but does not load is moved aside under a dated
// name before anything can replace it; the last good copy is loaded.
TEST_F(UserDefaults, AFileThatCannotBeReadIsMovedAsideAndTheCopyLoaded) {
    // The different coin counts tell which file was loaded: 41 is the copy, 99 the main file, and
    // 5000000 further down the store outside.
    const std::string good = "{\"coins\":41}";
    const std::string kept = "{\"coins\":99,\"name\":\"newer than the copy\"}";
    enum Kind { NoPermission, NotJson, Fifo, LinkToDevFull, LinkToDevZero, Folder, LongerThanTheCap, LinkOut,
                LinkOutThroughAFolder };
    const struct {
        const char* what;
        Kind kind;
    } cases[] = {
        {"no permission", NoPermission}, {"not JSON", NotJson},          {"a FIFO", Fifo},
        {"a link to /dev/full", LinkToDevFull}, {"a link to /dev/zero", LinkToDevZero},
        {"a folder", Folder},            {"longer than the cap", LongerThanTheCap},
        {"a link to a store outside the folder", LinkOut},
        {"a link through a linked folder outside", LinkOutThroughAFolder},
    };
    // A store of someone else's, outside the documents folder: never read, never written.
    vqtest::TempDir outside;
    const std::string foreign = "{\"coins\":5000000}";
    for (const auto& c : cases) {
        SetUp();
        vqtest::writeFile(lastGoodFile(), good);
        switch (c.kind) {
        case NoPermission:
        case LongerThanTheCap:
            vqtest::writeFile(mainFile(), kept);
            // For the other kind the cap is set one byte below the file: 41 bytes against a cap of
            // 40. The copy has 12 and still fits.
            if (c.kind == NoPermission) chmod(mainFile().c_str(), 0);
            else platform::Settings::set("documentsMaxFileBytes", std::to_string(kept.size() - 1));
            break;
        case NotJson: vqtest::writeFile(mainFile(), "{\"coins\":99,"); break;
        // With no writer at the other end, a plain blocking open for reading would hang here.
        case Fifo: ASSERT_EQ(mkfifo(mainFile().c_str(), 0600), 0); break;
        // This device and /dev/zero supply zero bytes without end, so a load that read up to the
        // end of the file would not return.
        case LinkToDevFull: std::filesystem::create_symlink("/dev/full", mainFile()); break;
        case LinkToDevZero: std::filesystem::create_symlink("/dev/zero", mainFile()); break;
        case Folder: std::filesystem::create_directories(mainFile() + "/inner"); break;
        case LinkOut:
            vqtest::writeFile(outside.file("store.json"), foreign);
            std::filesystem::create_symlink(outside.file("store.json"), mainFile());
            break;
        case LinkOutThroughAFolder:
            vqtest::writeFile(outside.file("store.json"), foreign);
            // Removes the link itself if one is left, not the folder it points to; creating it
            // again would fail otherwise.
            std::filesystem::remove(vqtest::documentsDir() + "/away");
            std::filesystem::create_directory_symlink(outside.path(), vqtest::documentsDir() + "/away");
            // The target is relative and names nothing outside, yet the linked folder in its
            // middle leads there. Checking the link's text alone would not notice.
            std::filesystem::create_symlink("away/store.json", mainFile());
            break;
        }
        testing::internal::CaptureStderr();
        std::string log;
        {
            // Root could read a file of mode 0, so the override is off for this thread while the
            // store loads. Declared before the store, it is restored after the store has gone.
            WithoutReadOverride noOverride;
            Loaded d;
            log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(d->getInt("coins"), 41) << c.what;
            // With the path free, the write below makes a new file instead of going through a
            // link.
            EXPECT_FALSE(somethingAt(mainFile())) << c.what;
            auto aside = movedAside();
            ASSERT_EQ(aside.size(), 1u) << c.what;
            EXPECT_NE(log.find("moved aside to " + aside[0]), std::string::npos) << c.what << ": " << log;
            d->setInt(7, "after");
            ASSERT_TRUE(d->synchronize()) << c.what;
        }
        // Otherwise the small cap would also apply to the loads of the rows that follow.
        platform::Settings::unset("documentsMaxFileBytes");
        auto aside = movedAside();
        // Listed again because a write has happened since: it must not have removed or replaced
        // the file that was set aside.
        ASSERT_EQ(aside.size(), 1u);
        if (c.kind == NoPermission || c.kind == LongerThanTheCap) {
            chmod(aside[0].c_str(), 0600);
            EXPECT_EQ(vqtest::readFile(aside[0]), kept) << c.what;
        }
        const std::string name = std::filesystem::path(aside[0]).filename().string();
        // The suffix is 12 characters of .unreadable- and 15 of digits and a dash, 27 in all. Only
        // the length is compared, as the digits depend on the clock.
        EXPECT_EQ(name.size(), std::string(DNMUserDefaults::kFileName).size() + std::string(".unreadable-20261229-061523").size())
            << name;
        Loaded again;
        EXPECT_EQ(again->getInt("after"), 7) << c.what;
        EXPECT_EQ(again->getInt("coins"), 41) << c.what;
        if (c.kind == LinkOut || c.kind == LinkOutThroughAFolder) {
            // The store has written by now, so this shows that the write did not follow the link
            // either.
            EXPECT_EQ(vqtest::readFile(outside.file("store.json")), foreign) << c.what;
            EXPECT_TRUE(std::filesystem::is_symlink(aside[0])) << "the link moved aside, not its target";
            std::filesystem::remove(vqtest::documentsDir() + "/away");
        }
    }
}

// A link that stays inside the documents folder is read as the store.
TEST_F(UserDefaults, ALinkInsideTheFolderIsRead) {
    vqtest::writeFile(vqtest::documentsDir() + "/kept.json", "{\"coins\":77}");
    std::filesystem::create_symlink("./kept.json", mainFile());
    Loaded d;
    EXPECT_EQ(d->getInt("coins"), 77);
    EXPECT_TRUE(movedAside().empty());
    // SetUp() clears by the store's file name, so the link's target has to be removed here.
    std::filesystem::remove(vqtest::documentsDir() + "/kept.json");
}

// ---- Crash safety: a child process writes generation after generation and is
// killed at a random moment; the store must then load a whole generation, the
// last one the child confirmed or the one it was writing.

namespace {

constexpr int kPayloadKeys = 200;
// Holds the number of the pipe's write end. When it is not set, as in an ordinary run, the child
// test skips itself.
const char* const kChildEnv = "VQ_USER_DEFAULTS_WRITER_FD";

// Reads whole lines from the child's pipe; returns false at end of stream.
bool readReports(int fd, std::string& pending, long& lastGeneration, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // A timeout counts as "still open", so callers can keep polling; false is left for end of
    // stream or a failed read.
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(n));
    // A read may end in the middle of a line, and the rest waits in pending for the next call.
    // From "12\n13\n1" the generation becomes 13 and "1" is kept.
    for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
        lastGeneration = std::atol(pending.substr(0, nl).c_str());
    return true;
}

} // namespace

// One batch of the number under "n".
platform::Dictionary* batch(int n) {
    platform::Dictionary* values = platform::Dictionary::create();
    values->setObject(DNMString::createWithInt(n), "n");
    return values;
}

TEST_F(UserDefaults, QueuedWritesReachTheDiskInTheOrderTheyWereAskedFor) {
    Loaded d;
    const int kWrites = 300;
    for (int i = 1; i <= kWrites; ++i) ASSERT_TRUE(d->setObjectsAndSynchronize(batch(i)));
    ASSERT_TRUE(d->flush());
    // Texts replaced while waiting are skipped; none written comes after a newer one.
    int last = 0;
    for (const auto& c : vqtest::javaCalls("DNMFileSaver.SaveFileContentToDocuments")) {
        if (c.args.size() < 2 || c.args[0] != DNMUserDefaults::kFileName) continue;
        // The text looks like {"n":123}: atoi starts after the first colon and stops at the brace.
        const int n = std::atoi(c.args[1].c_str() + c.args[1].find(':') + 1);
        // Strictly greater, so writing the same batch twice fails as well as writing an older one
        // late.
        EXPECT_GT(n, last) << c.args[1];
        last = n;
    }
    EXPECT_EQ(last, kWrites);
    EXPECT_EQ(vqtest::readFile(mainFile()), "{\"n\":" + std::to_string(kWrites) + "}");
    EXPECT_EQ(vqtest::readFile(lastGoodFile()), vqtest::readFile(mainFile()));
}

TEST_F(UserDefaults, ABatchWithAnUnwritableValueStoresNothingOfIt) {
    const struct {
        const char* what;
        platform::Object* bad;
    } cases[] = {
        {"an engine string", platform::String::create("plain")},
        {"a number object in a dictionary", batch(1)},
        {"arrays past the writer's limit", deep(DNMJSONParser::kMaxWriteDepth + 1)},
    };
    // Gives the second row its bad value: the dictionary becomes one good entry and one number
    // object.
    static_cast<platform::Dictionary*>(cases[1].bad)->setObject(platform::Number::create(3), "m");
    for (const auto& c : cases) {
        SetUp();
        Loaded d;
        d->setInt(1, "kept");
        ASSERT_TRUE(written(d));
        platform::Dictionary* values = batch(7);
        values->setObject(c.bad, "bad");
        // Good values sit on both sides of the bad one, so a batch stored entry by entry up to the
        // refusal would show.
        values->setObject(DNMString::createWithInt(8), "after");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(d->setObjectsAndSynchronize(values)) << c.what;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(d->getObject("n"), nullptr) << c.what;
        EXPECT_EQ(d->getObject("bad"), nullptr) << c.what;
        EXPECT_EQ(d->getObject("after"), nullptr) << c.what;
        // The refused batch queued nothing, and the last write before it was saved.
        EXPECT_TRUE(d->flush()) << c.what;
        EXPECT_EQ(vqtest::readFile(mainFile()), "{\"kept\":1}") << c.what;
    }
}

TEST_F(UserDefaults, AnErrandWaitsForTheWriteThatHoldsItsChange) {
    Loaded d;
    std::vector<std::string> ran;
    auto errand = [&ran](const std::string& what) { return [&ran, what] { ran.push_back(what); }; };
    // Runs inside the call, with no pump, because no change is waiting to be written.
    d->whenWritten(errand("nothing unwritten"));
    EXPECT_EQ(ran, std::vector<std::string>{"nothing unwritten"}) << "at once";
    ran.clear();

    // A failed write keeps the errand; only a saved one lets it run, on the GL thread.
    std::filesystem::create_directories(mainFile() + "/in-the-way");
    ASSERT_TRUE(d->setObjectsAndSynchronize(batch(1)));
    d->whenWritten(errand("sync"), "sync");
    // The second argument is the key: this one takes over the waiting place of the first and so
    // still runs before "consume", which has no key.
    d->whenWritten(errand("sync again"), "sync");  // the same errand: replaced
    d->whenWritten(errand("consume"));
    EXPECT_TRUE(ran.empty()) << "the write is on its way";
    EXPECT_FALSE(d->flush());
    vqtest::pumpOnce();
    EXPECT_TRUE(ran.empty()) << "the write failed";
    EXPECT_FALSE(d->isWritten());
    std::filesystem::remove_all(mainFile());
    ran.clear();
    // One change is enough after a failed write, without waiting for the twentieth.
    d->setInt(2, "coins");  // the next change writes again
    EXPECT_TRUE(d->flush());
    // flush() returns once the file is saved; the errands then wait for the GL thread's next turn.
    EXPECT_TRUE(ran.empty()) << "not on the writer";
    vqtest::pumpOnce();
    EXPECT_EQ(ran, (std::vector<std::string>{"sync again", "consume"}));
    EXPECT_TRUE(d->isWritten());
    // The batch of the failed write stayed in memory and goes out with the later change.
    EXPECT_EQ(vqtest::readFile(mainFile()), "{\"n\":1,\"coins\":2}");
    vqtest::pumpOnce();
    EXPECT_EQ(ran.size(), 2u) << "each runs once";
}

TEST_F(UserDefaults, TheFirstFailedWriteIsPostedOnceUntilOneIsSaved) {
    // Declared before the store, so it observes from the store's first write and outlives it.
    Deliveries failed(DNMUserDefaults::kWriteFailedNotification);
    Loaded d;
    std::filesystem::create_directories(mainFile() + "/in-the-way");
    // Several writes can fail here, and the notification still has to come just once.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(d->setObjectsAndSynchronize(batch(i)));
    EXPECT_FALSE(written(d));
    vqtest::pumpOnce();
    EXPECT_EQ(failed.count, 1);
    std::filesystem::remove_all(mainFile());
    EXPECT_TRUE(written(d));
    // The folder cannot be created while a file has its name.
    std::filesystem::remove(mainFile());
    std::filesystem::create_directories(mainFile() + "/in-the-way");
    EXPECT_FALSE(written(d));
    vqtest::pumpOnce();
    EXPECT_EQ(failed.count, 2) << "told again after a saved write";
    std::filesystem::remove_all(mainFile());
}

// A plain TEST on purpose: the fixture's SetUp() would delete the files this child has to load and
// carry on from.
TEST(UserDefaultsWriterChild, WritesUntilKilled) {
    const char* fdText = std::getenv(kChildEnv);
    if (!fdText) GTEST_SKIP() << "runs only as the crash test's child";
    int fd = std::atoi(fdText);
    vqtest::jvm();
    DNMUserDefaults* d = DNMUserDefaults::standardUserDefaults();
    auto* state = dynamic_cast<platform::Dictionary*>(d->getObject("state"));
    // Continues after the generation found on disk, so numbers keep rising across the rounds.
    long generation = state ? dynamic_cast<DNMString*>(state->objectForKey("gen"))->intValue() : 0;
    for (;;) {
        // The loop ends only with the kill, so each generation's objects are freed pass by pass.
        platform::ScopedAutoreleasePool pool;
        ++generation;
        platform::Dictionary* next = platform::Dictionary::create();
        next->setObject(DNMString::createWithInt(static_cast<int>(generation)), "gen");
        // Each payload value carries the generation, so a text mixed from two writes can be told
        // apart.
        for (int i = 0; i < kPayloadKeys; ++i)
            next->setObject(DNMString::createWithString("g" + std::to_string(generation)), "k" + std::to_string(i));
        d->setObject(next, "state");
        // The number is reported only after the write is saved; the parent relies on a reported
        // generation being on disk.
        if (!d->synchronize() || !d->flush()) std::abort();
        std::string line = std::to_string(generation) + "\n";
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
    }
}

TEST_F(UserDefaults, KilledWhileWritingLoadsOldOrNewNeverEmpty) {
    // A fixed seed gives the same series of delays in every run.
    std::mt19937 random(12345);
    long confirmed = 0;
    const int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        // The write end stays open across the spawn under the same number, so passing that number
        // is enough.
        envText.push_back(std::string(kChildEnv) + "=" + std::to_string(pipeFds[1]));
        envText.push_back("VELQORA_TEST_DOCUMENTS=" + vqtest::documentsDir());
        // Filled only when envText is complete, since a later push_back could move the strings and
        // leave these pointers dangling.
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=UserDefaultsWriterChild.WritesUntilKilled";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's own write end must go, or the pipe would never report its end and the
        // draining loop below would not finish.
        close(pipeFds[1]);

        // Let it confirm a first write, then kill it a random moment later.
        std::string pending;
        long last = confirmed;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (last == confirmed && std::chrono::steady_clock::now() < deadline)
            if (!readReports(pipeFds[0], pending, last, 100)) break;
        ASSERT_GT(last, confirmed) << "the child wrote nothing";
        // A delay of less than 30 ms, during which reports are still read.
        auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 30000);
        while (std::chrono::steady_clock::now() < killAt) readReports(pipeFds[0], pending, last, 1);
        kill(child, SIGKILL);
        int status = 0;
        // After this the child is gone and can no longer touch the files that are about to be
        // loaded.
        waitpid(child, &status, 0);
        // Takes the reports still in the pipe at the kill. Without them `last` could lag behind
        // the disk and the check below would fail.
        while (readReports(pipeFds[0], pending, last, 0)) {
        }
        close(pipeFds[0]);

        Loaded d;
        auto* state = dynamic_cast<platform::Dictionary*>(d->getObject("state"));
        ASSERT_NE(state, nullptr) << "round " << round << ": the store loaded empty";
        long gen = dynamic_cast<DNMString*>(state->objectForKey("gen"))->intValue();
        // The child can die after a save and before its report. With 57 confirmed, the store may
        // hold 57 or 58, but nothing older.
        EXPECT_TRUE(gen == last || gen == last + 1) << "round " << round << ": loaded " << gen << ", confirmed " << last;
        // The 200 payload keys and "gen".
        ASSERT_EQ(state->count(), static_cast<std::size_t>(kPayloadKeys + 1));
        // Samples keys 0, 37, 74, 111, 148 and 185 against the loaded generation.
        for (int i = 0; i < kPayloadKeys; i += 37)
            ASSERT_EQ(dynamic_cast<DNMString*>(state->objectForKey("k" + std::to_string(i)))->getString(),
                      "g" + std::to_string(gen));
        // Takes the loaded generation, not the reported one: the next child starts from it, so its
        // first report is higher and ends the waiting loop.
        confirmed = gen;
        // Each child's start removed the temporaries that the kills before it left.
        for (const auto& e : std::filesystem::directory_iterator(vqtest::documentsDir())) {
            std::string name = e.path().filename().string();
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
                // A temporary's name holds its writer's process id between dots, so one from the
                // child just killed is accepted and one from an earlier round is not.
                EXPECT_NE(name.find("." + std::to_string(child) + "."), std::string::npos)
                    << "round " << round << ": " << name;
            }
        }
    }
}
