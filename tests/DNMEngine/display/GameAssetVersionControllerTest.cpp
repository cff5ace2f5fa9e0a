/*
 * Drives the shared GameAssetVersionController through its whole round: it prepares
 * ResourceVersionList.json in the documents directory, reads a server reply of asset records, and
 * fetches those whose texture version is higher than the listed one. Each test lays out the list
 * and a reply on disk and on a local HTTP server, hands the reply to CheckVersion, then pumps
 * until the loader has posted its end marker. Results are read back from four places: the posts,
 * the files, the list, and the recorded Java calls or request count. The controller is one
 * instance for all the tests, so the fixture resets what surrounds it before each of them.
 */
#include "DNMEngine/display/GameAssetVersionController.h"

#include "../network/ZipFixture.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "GlThreadPump.h"
#include "HttpTestServer.h"
#include "TempDir.h"
#include "TestJvm.h"
#include "platform/FileUtils.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using dunmere::GameAssetVersionController;
namespace fs = std::filesystem;

namespace {

// What the worker posts, in order.
struct Posts : platform::Object {
    std::vector<std::string> seen;
    // The payload is cast unchecked, so this may only observe notifications that carry a
    // platform::String.
    void on(platform::Object* data) { seen.push_back(static_cast<platform::String*>(data)->getCString()); }
    // Looks at the last post alone. A test that starts a second round must clear `seen` first, or
    // the old end marker ends the wait at once.
    bool ended() const { return !seen.empty() && seen.back() == "kAllAssetDownloaded"; }
};

// Uses EXPECT because gtest's ASSERT macros need a function returning void. On bad text the
// failure is recorded and the caller goes on with whatever was parsed.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, v)) << text;
    return v;
}

// One element of the reply's result array. Both paths are the base plus the name, so
// "Cards-hd.png" with base ".../assets" is fetched from ".../assets/Cards-hd.png".
std::string record(const std::string& texture, double textureVersion, const std::string& json, double jsonVersion,
                   const std::string& base) {
    Json::Value r;
    r["textureName"] = texture;
    r["texturePath"] = base + "/" + texture;
    r["textureVersion"] = textureVersion;
    r["jsonName"] = json;
    r["jsonPath"] = base + "/" + json;
    r["jsonVersion"] = jsonVersion;
    return Json::FastWriter().write(r);
}

// Joins the records as raw text instead of building a Json::Value, so a test can also slip in
// elements that record() cannot make, such as a bare string.
std::string reply(const std::vector<std::string>& records) {
    std::string out = "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":[";
    for (std::size_t i = 0; i < records.size(); ++i) out += (i ? "," : "") + records[i];
    return out + "]}";
}

class AssetVersions : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        docs = vqtest::documentsDir();
        // The documents directory outlives a test, so it is emptied here while the directory
        // itself stays.
        for (const auto& e : fs::directory_iterator(docs)) fs::remove_all(e.path());
        usePackage(nullptr);
        controller = GameAssetVersionController::sharedGameAssetVersionController();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            &posts, VQ_SEL_OBJECT(Posts::on), "kAssetDownloadCompleted", nullptr);
        // Drops the calls recorded by earlier tests; the fetch order is later read from this log.
        vqtest::clearJavaCalls();
        server.serveFile("/assets/Cards-hd.json", "{\"frames\":\"cards\"}");
        server.serveFile("/assets/Cards-hd.png", "cards texture");
        server.serveFile("/assets/Chips-hd.json", "{\"frames\":\"chips\"}");
        server.serveFile("/assets/Chips-hd.png", "chips texture");
        server.serveFile("/assets/Table-hd.json", "{\"frames\":\"table\"}");
        server.serveFile("/assets/Table-hd.png", "table texture");
    }
    void TearDown() override {
        // The centre was given the address of a fixture member, so it has to let go before the
        // fixture is destroyed.
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(&posts);
        platform::FileUtils::setPackagePath("");
    }

    // A package holding the version list, or none.
    void usePackage(const char* list) {
        // The settings entry is there in both cases, so a null list means a package without that
        // one file, not an empty package.
        vqtest::ZipFixture zip;
        zip.add("assets/settings.json", "{}");
        if (list) zip.add("assets/ResourceVersionList.json", list);
        zip.write(tmp.file("package.zip"));
        platform::FileUtils::setPackagePath(tmp.file("package.zip"));
    }
    std::string docsFile(const std::string& name) const { return docs + "/" + name; }
    // Reads the file anew on each call. The value is a snapshot, so a test must call this again
    // after another load.
    Json::Value documentsList() const { return parse(vqtest::readFile(docsFile("ResourceVersionList.json"))); }
    void check(const std::string& text) {
        controller->CheckVersion(platform::String::create(text));
    }
    void runLoader() {
        // A failed ASSERT leaves only this helper; the calling test still runs its own
        // expectations after a timeout.
        ASSERT_TRUE(vqtest::pumpUntil([this] { return posts.ended(); }));
    }

    vqtest::TempDir tmp;
    vqtest::HttpTestServer server;
    std::string docs;
    GameAssetVersionController* controller = nullptr;
    Posts posts;
    // Declared last, so it is destroyed first and drains while the other members still exist.
    platform::ScopedAutoreleasePool pool;
};

// The starting point for the download tests. "Version" belongs to the list as a whole and sits
// beside the asset entries, so it must survive when those are updated.
const char* const kListed =
    "{\"Version\":3,\"Cards-hd\":{\"textureVersion\":1,\"jsonVersion\":1},"
    "\"Chips-hd\":{\"textureVersion\":1.5,\"jsonVersion\":1},\"Table-hd\":{\"textureVersion\":4,\"jsonVersion\":2}}";

} // namespace

TEST_F(AssetVersions, TheDocumentsListFollowsThePackagedOne) {
    struct Case {
        const char* name;
        const char* packaged;  // null: the package has no list
        const char* documents;  // null: none yet
        std::string expected;
        bool assetsRemoved;
    };
    // The lists are compared as text. The space after the comma in the newer packaged list would
    // be lost if it were parsed and written out again, so that row also shows a plain copy.
    const Case cases[] = {
        {"no list anywhere", nullptr, nullptr, "{\"Version\":0.0}", false},
        {"a packaged list is copied in", "{\"Version\":2}", nullptr, "{\"Version\":2}", false},
        {"a newer packaged list replaces the list and the assets", "{\"Version\":2, \"A\":{}}", "{\"Version\":1}",
         "{\"Version\":2, \"A\":{}}", true},
        {"an equal one keeps it", "{\"Version\":2}", "{\"Version\":2,\"B\":{}}", "{\"Version\":2,\"B\":{}}", false},
        {"an older one keeps it", "{\"Version\":1.5}", "{\"Version\":2}", "{\"Version\":2}", false},
        {"an unreadable documents list stays", "{\"Version\":9}", "{\"Version\":1", "{\"Version\":1", false},
        {"an unreadable packaged list leaves it", "[", "{\"Version\":1}", "{\"Version\":1}", false},
        {"a version that is text counts as 0", "{\"Version\":\"9\"}", "{\"Version\":\"1\"}", "{\"Version\":\"1\"}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        usePackage(c.packaged);
        fs::remove(docsFile("ResourceVersionList.json"));
        // Put back for every row, because a row that replaces the list takes the directory away.
        // The file lies one level down, so removal has to be recursive.
        fs::create_directories(docsFile("Assets/Cards"));
        vqtest::writeFile(docsFile("Assets/Cards/a.png"), "x");
        if (c.documents) vqtest::writeFile(docsFile("ResourceVersionList.json"), c.documents);
        controller->PrepareAssetVersionList();
        EXPECT_EQ(vqtest::readFile(docsFile("ResourceVersionList.json")), c.expected);
        EXPECT_EQ(!fs::exists(docsFile("Assets")), c.assetsRemoved);
    }
    EXPECT_EQ(std::string("{\"Version\":0.0}").size(), 15u);
    EXPECT_TRUE(dunmere::DNMNotificationCenter::sharedNotificationCenter()->hasObserver(controller,
                                                                                       "kAssetDownloadCompleted"));
}

// The texture version alone decides. Table has a newer sheet (9 against 2) but an equal texture
// (4), so neither file is fetched. Chips has an equal sheet (1) but a newer texture (1.75 against
// 1.5), so both are. Cut to whole numbers, 1.75 and 1.5 would look equal.
TEST_F(AssetVersions, OutdatedListedAssetsAreFetchedAndRecorded) {
    vqtest::writeFile(docsFile("ResourceVersionList.json"), kListed);
    const std::string base = server.url("/assets");
    check(reply({record("Cards-hd.png", 2, "Cards-hd.json", 3, base),
                 record("Table-hd.png", 4, "Table-hd.json", 9, base),      // texture not newer
                 record("Unlisted-hd.png", 9, "Unlisted-hd.json", 9, base),  // not in the list
                 record("Chips-hd.png", 1.75, "Chips-hd.json", 1, base)}));
    runLoader();
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"Cards-hd.png", "Chips-hd.png", "kAllAssetDownloaded"}));
    EXPECT_EQ(vqtest::readFile(docsFile("Cards-hd.png")), "cards texture");
    EXPECT_EQ(vqtest::readFile(docsFile("Cards-hd.json")), "{\"frames\":\"cards\"}");
    EXPECT_EQ(vqtest::readFile(docsFile("Chips-hd.png")), "chips texture");
    EXPECT_FALSE(fs::exists(docsFile("Table-hd.png")));
    EXPECT_FALSE(fs::exists(docsFile("Unlisted-hd.png")));
    Json::Value list = documentsList();
    // JsonCpp's equality compares the stored type as well, so 2.0 and 2 differ. Recorded versions
    // come back as reals, while the untouched Table entry keeps its integers.
    EXPECT_EQ(list["Cards-hd"], parse("{\"textureVersion\":2.0,\"jsonVersion\":3.0}"));
    EXPECT_EQ(list["Chips-hd"], parse("{\"textureVersion\":1.75,\"jsonVersion\":1.0}"));
    EXPECT_EQ(list["Table-hd"], parse("{\"textureVersion\":4,\"jsonVersion\":2}"));
    EXPECT_EQ(list["Version"], 3);
    // Asked with isMember because operator[] on a non-const value would add the missing key.
    EXPECT_FALSE(list.isMember("Unlisted-hd"));
    // Sheet first, then texture, for each asset in the reply's order.
    std::vector<std::string> fetched;
    for (const auto& c : vqtest::javaCalls("DNMFileSaver.SaveFileContentFromURL")) fetched.push_back(c.args.at(1));
    EXPECT_EQ(fetched, (std::vector<std::string>{"Cards-hd.json", "Cards-hd.png", "Chips-hd.json", "Chips-hd.png"}));

    // Everything is up to date now: no loader starts.
    posts.seen.clear();
    check(reply({record("Cards-hd.png", 2, "Cards-hd.json", 3, base)}));
    // There is no event to wait for when nothing should happen, so the loop gives a stray post a
    // bounded number of turns to show up.
    for (int i = 0; i < 20; ++i) vqtest::pumpOnce();
    EXPECT_TRUE(posts.seen.empty());
}

// Two loaders at once, each held at its first fetch until both have started:
// the list ends with what each of them fetched.
TEST_F(AssetVersions, TwoLoadersAtOnceKeepEachOthersVersions) {
    vqtest::writeFile(docsFile("ResourceVersionList.json"), kListed);
    // One gate shared by both sheets. The sheet is fetched before its texture, so a loader held
    // there has not recorded anything yet. If each then wrote back the list as it stood at its
    // start, the later one would undo the other's version.
    auto gate = std::make_shared<vqtest::ReplyGate>();
    vqtest::FileOptions held;
    held.wire.gate = gate;
    server.serveFile("/assets/Cards-hd.json", "{\"frames\":\"cards\"}", held);
    server.serveFile("/assets/Chips-hd.json", "{\"frames\":\"chips\"}", held);
    const std::string base = server.url("/assets");
    check(reply({record("Cards-hd.png", 2, "Cards-hd.json", 3, base)}));
    check(reply({record("Chips-hd.png", 1.75, "Chips-hd.json", 1, base)}));
    // This waits without pumping, so the loaders must reach the server without help from the
    // test's thread.
    ASSERT_TRUE(gate->waitForArrivals(2)) << "both loaders running";
    gate->open();
    ASSERT_TRUE(vqtest::pumpUntil([this] {
        // ended() would already be true after the first loader, so the end markers are counted.
        return std::count(posts.seen.begin(), posts.seen.end(), std::string("kAllAssetDownloaded")) == 2;
    }));
    Json::Value list = documentsList();
    EXPECT_EQ(list["Cards-hd"], parse("{\"textureVersion\":2.0,\"jsonVersion\":3.0}"));
    EXPECT_EQ(list["Chips-hd"], parse("{\"textureVersion\":1.75,\"jsonVersion\":1.0}"));
    EXPECT_EQ(list["Table-hd"], parse("{\"textureVersion\":4,\"jsonVersion\":2}"));
    EXPECT_EQ(list["Version"], 3);
}

TEST_F(AssetVersions, AFailedFetchIsNotRecordedAndIsTriedAgain) {
    vqtest::writeFile(docsFile("ResourceVersionList.json"), kListed);
    const std::string base = server.url("/assets");
    // The sheet of Cards is missing, the texture of Chips is missing.
    check(reply({record("Cards-hd.png", 2, "Cards-missing.json", 2, base),
                 record("Chips-hd.png", 2, "Chips-hd.json", 2, server.url("/nowhere")),
                 record("Table-hd.png", 5, "Table-hd.json", 5, base)}));
    runLoader();
    // A failed record does not stop the round: Table comes last and still arrives, and the end
    // marker follows.
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"Table-hd.png", "kAllAssetDownloaded"}));
    Json::Value list = documentsList();
    // Compared through asDouble because the untouched entries and the newly recorded one may be
    // stored as different number types.
    EXPECT_EQ(list["Cards-hd"]["textureVersion"].asDouble(), 1);
    EXPECT_EQ(list["Chips-hd"]["textureVersion"].asDouble(), 1.5);
    EXPECT_EQ(list["Table-hd"]["textureVersion"].asDouble(), 5);

    posts.seen.clear();
    check(reply({record("Cards-hd.png", 2, "Cards-hd.json", 2, base), record("Chips-hd.png", 2, "Chips-hd.json", 2, base),
                 record("Table-hd.png", 5, "Table-hd.json", 5, base)}));
    runLoader();
    // Table is missing here because the first round recorded 5, and the reply offers 5 again.
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"Cards-hd.png", "Chips-hd.png", "kAllAssetDownloaded"}));
    list = documentsList();
    EXPECT_EQ(list["Cards-hd"]["textureVersion"].asDouble(), 2);
    EXPECT_EQ(list["Chips-hd"]["textureVersion"].asDouble(), 2);
    EXPECT_EQ(vqtest::readFile(docsFile("Chips-hd.png")), "chips texture");
}

TEST_F(AssetVersions, NamesThatAreNotPlainFileNamesAreRefused) {
    const std::string base = server.url("/assets");
    // Each pair has one bad name and one good one, so both the texture and the sheet name need
    // checking. The last is given its length, 12 characters, a NUL and ".x", making 15; without it
    // the string would end at the NUL and be a valid name.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"../Cards-hd.png", "Cards-hd.json"},
        {"Cards-hd.png", "../../Cards-hd.json"},
        {"sub/Cards-hd.png", "Cards-hd.json"},
        {"/tmp/Cards-hd.png", "Cards-hd.json"},
        {"..\\Cards-hd.png", "Cards-hd.json"},
        {"Cards-hd.png", "sub\\Cards-hd.json"},
        {"..", "Cards-hd.json"},
        {"Cards-hd.png", "."},
        {"", "Cards-hd.json"},
        {"Cards-hd.png", ""},
        {std::string("Cards-hd.png\0.x", 15), "Cards-hd.json"},
    };
    // Every name's key is listed as outdated, so only the name check stands in the way.
    Json::Value list = parse(kListed);
    for (const auto& n : names) list[GameAssetVersionController::AssetKey(n.first)]["textureVersion"] = 0;
    vqtest::writeFile(docsFile("ResourceVersionList.json"), Json::FastWriter().write(list));
    const std::string before = vqtest::readFile(docsFile("ResourceVersionList.json"));
    std::vector<std::string> records;
    for (const auto& n : names) records.push_back(record(n.first, 9, n.second, 9, base));
    // Names of the wrong JSON type, a number and an array, then a record that is not an object at
    // all.
    records.push_back("{\"textureName\":7,\"jsonName\":\"Cards-hd.json\",\"textureVersion\":9}");
    records.push_back("{\"textureName\":\"Cards-hd.png\",\"jsonName\":[\"Cards-hd.json\"],\"textureVersion\":9}");
    records.push_back("\"Cards-hd.png\"");
    check(reply(records));
    for (int i = 0; i < 20; ++i) vqtest::pumpOnce();
    EXPECT_TRUE(posts.seen.empty());
    EXPECT_TRUE(vqtest::javaCalls("DNMFileSaver.SaveFileContentFromURL").empty());
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(vqtest::readFile(docsFile("ResourceVersionList.json")), before);
    EXPECT_FALSE(fs::exists(docsFile("Cards-hd.png")));
    // Where "../Cards-hd.png" would land if it were joined to the documents path.
    EXPECT_FALSE(fs::exists(fs::path(docs).parent_path() / "Cards-hd.png"));
}

TEST_F(AssetVersions, RepliesThatCannotBeUsedStartNothing) {
    vqtest::writeFile(docsFile("ResourceVersionList.json"), kListed);
    const std::string base = server.url("/assets");
    // The list is readable while these run, so the reply alone is the reason for refusal. A
    // version given as the text "9" does not count as newer than 1, and the 3000 open brackets
    // must neither exhaust the stack nor let an exception out.
    const std::vector<std::string> replies = {
        "",
        "{\"result\":",
        "{\"result\":{}}",
        "[1]",
        "{\"result\":[{\"textureName\":\"Cards-hd.png\",\"jsonName\":\"Cards-hd.json\",\"textureVersion\":\"9\"}]}",
        std::string(3000, '['),
    };
    for (const std::string& r : replies) check(r);
    vqtest::writeFile(docsFile("ResourceVersionList.json"), "{\"Version\":");
    check(reply({record("Cards-hd.png", 2, "Cards-hd.json", 3, base)}));  // the list itself is unreadable
    for (int i = 0; i < 20; ++i) vqtest::pumpOnce();
    EXPECT_TRUE(posts.seen.empty());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AssetVersions, ADownloadedPairMovesIntoTheDocuments) {
    fs::create_directories(docsFile("downloads"));
    vqtest::writeFile(docsFile("downloads/Cards-hd.png"), "new texture");
    vqtest::writeFile(docsFile("downloads/Cards-hd.json"), "new sheet");
    // Only the texture is named; the sheet's name is derived from it and both files move.
    controller->CheckAndSetNewAssetAvailable(platform::String::create("Cards-hd.png"));
    EXPECT_EQ(vqtest::readFile(docsFile("Cards-hd.png")), "new texture");
    EXPECT_EQ(vqtest::readFile(docsFile("Cards-hd.json")), "new sheet");
    // No texture downloaded: the sheet stays where it is.
    vqtest::writeFile(docsFile("downloads/Chips-hd.json"), "sheet");
    // The pair moves together or not at all, so a new sheet is never put in place without its
    // texture.
    controller->LoadAssetFromDownloadToAssets(platform::String::create("Chips-hd.png"));
    EXPECT_FALSE(fs::exists(docsFile("Chips-hd.json")));
    EXPECT_TRUE(fs::exists(docsFile("downloads/Chips-hd.json")));
}
