// The achievement assets: the rows of "achievementsInfo" downloaded from a
// real HTTP server on 127.0.0.1 into the documents folder of the host's Java
// side, the bundle unpacked; the downloads' workers call the manager.
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "screens/GlobalsUtils.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "platform/Settings.h"

#include "DNMEngine/network/ZipFixture.h"
#include "HttpTestServer.h"
#include "TempDir.h"
#include "UserTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

using ostrelune::OstreGameData;
using ostrelune::OstreUserDataManager;
using vqr::GlobalsUtils;

namespace {

namespace fs = std::filesystem;

// An empty name gives the documents folder itself and ".." its parent, so the names refused below
// are compared with what a plain join would reach.
std::string doc(const std::string& name) { return vqtest::documentsDir() + "/" + name; }

// The flags, the defaults and the pop-up count live in singletons that outlast a test, so SetUp
// puts each of them back to the moment before a download: version 2 wanted, both flags set,
// nothing counted.
class AchievementAssets : public vqtest::UserFixture {
protected:
    void SetUp() override {
        UserFixture::SetUp();
        platform::Settings::set("assetsUrl", server_.url("/assets"));
        // A file left by an earlier test would satisfy the checks for an unpacked file, or fail
        // the ones that want it absent.
        for (const char* name : {"DownloadedAchievementAssets.zip", "downloadedAchievementItems-hd.png",
                                 "downloadedAchievementItems-hd.json", "extra1.json", "extra2.json"})
            fs::remove(doc(name));
        // Without the reset, a version number published by an earlier test would make haveFloat()
        // true in expectNothingPublished().
        vqtest::defaults()->resetDefaults();
        globals()->setAchievementVersionNumber(2.0f);
        globals()->setIsNeedToDownloadAchievementItems(true);
        globals()->setAchievementAssetsDownloadInProgress(true);  // as the main menu sets it
        globals()->setAchievementAssetsCount(0);
        // createdCount() is a running total, so failures() counts from this baseline.
        popUps_ = vqr::NoNetworkConnectionPopUpScreen::createdCount();
    }
    // The screens go as well, so that a pop-up of a failed download is not left on top for the
    // next test.
    void TearDown() override {
        UserFixture::TearDown();
        platform::Settings::unset("assetsUrl");
        dunmere::EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
    }
    static GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }
    // The game data's "achievementsInfo" rows: (url, fileName) pairs.
    static void rows(const std::vector<std::pair<std::string, std::string>>& list) {
        // Nothing is escaped here, so urls and names must hold no quotes or backslashes. One row
        // ("/x", "a.json") gives
        // {"content":{"achievementsInfo":[{"url":"/x","fileName":"a.json"}]}}, and an empty list
        // gives an empty array.
        std::string json = R"({"content":{"achievementsInfo":[)";
        for (std::size_t i = 0; i < list.size(); ++i)
            json += std::string(i ? "," : "") + R"({"url":")" + list[i].first + R"(","fileName":")" + list[i].second + "\"}";
        json += "]}}";
        // The qualified name runs the base class's version directly, without virtual dispatch to
        // an override.
        OstreGameData::getInstance()->AbstractGameDataManager::gameDataReadComplete(vqtest::dict(json));
    }
    // The server is handed the bytes and not the path, so the temporary folder is needed only
    // inside this function.
    void serveZip(const std::string& path, const vqtest::ZipFixture& zip) {
        vqtest::TempDir dir;
        zip.write(dir.file("b.zip"));
        server_.serveFile(path, vqtest::readFile(dir.file("b.zip")));
    }
    // Runs the downloads until they published or failed.
    void download() {
        OstreUserDataManager::getInstance()->DownloadAchievementAssets();
        // Success clears the progress flag, but a failure leaves it set and shows a pop-up
        // instead, so waiting for the flag alone would time out on each failing test. A failed
        // ASSERT here leaves only this helper; the test goes on to its own checks.
        ASSERT_TRUE(vqtest::pumpUntil([&] {
            return !globals()->getAchievementAssetsDownloadInProgress() || failures() > 0;
        }));
        settle();
    }
    int failures() const { return vqr::NoNetworkConnectionPopUpScreen::createdCount() - popUps_; }
    // A failure must leave the state as SetUp made it, apart from one pop-up: no version recorded,
    // and both flags still set.
    void expectNothingPublished() {
        EXPECT_EQ(failures(), 1);
        EXPECT_FALSE(vqtest::defaults()->haveFloat("documentAchievementAssetsVersionNumber"));
        EXPECT_TRUE(globals()->getIsNeedToDownloadAchievementItems());
        EXPECT_TRUE(globals()->getAchievementAssetsDownloadInProgress());
    }

    // Each test has its own server, so requestCount() starts at zero.
    vqtest::HttpTestServer server_;
    int popUps_ = 0;
};

} // namespace

TEST_F(AchievementAssets, TheBundleIsUnpackedAndPublishedOnceComplete) {
    server_.serveFile("/assets/DownloadedAchievementAssets.zip", vqtest::readFile(VQ_ACH_BUNDLE));
    // The leftover has the first letters of a zip but is none, so the test passes only if the new
    // download replaces it.
    vqtest::writeFile(doc("DownloadedAchievementAssets.zip"), "PK leftover of an earlier try");
    rows({{"/DownloadedAchievementAssets.zip", "DownloadedAchievementAssets.zip"}});
    download();
    EXPECT_EQ(failures(), 0);
    EXPECT_TRUE(fs::exists(doc("downloadedAchievementItems-hd.png")));
    EXPECT_NE(vqtest::readFile(doc("downloadedAchievementItems-hd.json")).find("\"downloadedAchievementItems/icon_a_21.png\""), std::string::npos);
    EXPECT_FALSE(fs::exists(doc("DownloadedAchievementAssets.zip"))) << "the bundle goes once unpacked";
    // This is the version SetUp gave to the globals, recorded in the defaults now that the files
    // are in place.
    EXPECT_FLOAT_EQ(vqtest::defaults()->getFloat("documentAchievementAssetsVersionNumber"), 2.0f);
    EXPECT_FALSE(globals()->getIsNeedToDownloadAchievementItems());
    EXPECT_FALSE(globals()->getAchievementAssetsDownloadInProgress());
    // The count goes by rows, not by unpacked files: the bundle gave a png and a json, and counts
    // as 1.
    EXPECT_EQ(globals()->getAchievementAssetsCount(), 1);
    // rfind with position 0 looks at the start of the name only, so it returns 0 just for names
    // beginning with the prefix.
    for (const auto& e : fs::directory_iterator(vqtest::documentsDir()))
        EXPECT_NE(e.path().filename().string().rfind(".achievements-", 0), 0u) << "no staging folder left";
}

TEST_F(AchievementAssets, AHostileBundlePublishesNothing) {
    // The good entry stands first on purpose: unpacking straight into the documents folder would
    // have written it before reaching the bad one.
    serveZip("/assets/DownloadedAchievementAssets.zip",
             vqtest::ZipFixture().add("downloadedAchievementItems-hd.json", "{}").add("../escaped.txt", "x"));
    rows({{"/DownloadedAchievementAssets.zip", "DownloadedAchievementAssets.zip"}});
    download();
    expectNothingPublished();
    EXPECT_FALSE(fs::exists(fs::path(vqtest::documentsDir()).parent_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(doc("downloadedAchievementItems-hd.json"))) << "not even the good entry";
    EXPECT_FALSE(fs::exists(doc("DownloadedAchievementAssets.zip")));
}

// Unlike a path that leads outside, an unexpected name does not fail the bundle: it is left out
// and the rest is published.
TEST_F(AchievementAssets, OnlyTheAtlassFilesLeaveTheBundle) {
    // The marker has to be in the defaults file before the download, so that the "{}" from the
    // bundle would visibly wipe it. It is looked for both in the file and in memory.
    vqtest::defaults()->setInt(7, "keepMe");
    vqtest::defaults()->synchronize();
    // The ".bak" entry begins with the full name of a wanted file, so a match on the prefix alone
    // would let it through.
    serveZip("/assets/DownloadedAchievementAssets.zip", vqtest::ZipFixture()
                                                            .add("downloadedAchievementItems-hd.json", "{\"frames\":[]}")
                                                            .add("standardUserDefaults.json", "{}")
                                                            .add("DNMInHouseAnalyticsDataQueue.json", "[]")
                                                            .add("downloadedAchievementItems-hd.json.bak", "x"));
    rows({{"/DownloadedAchievementAssets.zip", "DownloadedAchievementAssets.zip"}});
    download();
    EXPECT_EQ(failures(), 0);
    EXPECT_EQ(vqtest::readFile(doc("downloadedAchievementItems-hd.json")), "{\"frames\":[]}");
    EXPECT_NE(vqtest::readFile(doc("standardUserDefaults.json")).find("\"keepMe\""), std::string::npos);
    EXPECT_FALSE(fs::exists(doc("DNMInHouseAnalyticsDataQueue.json")));
    EXPECT_FALSE(fs::exists(doc("downloadedAchievementItems-hd.json.bak")));
    EXPECT_EQ(vqtest::defaults()->getInt("keepMe"), 7);
}

// The names cover a parent path, a subfolder, two of the program's own files, the parent folder
// itself and no name at all.
TEST_F(AchievementAssets, ARowNamingAFileOutsideOrOfTheSystemIsRefused) {
    server_.serveFile("/assets/x", "overwritten");
    const std::string defaultsBefore = vqtest::readFile(doc("standardUserDefaults.json"));
    for (const char* name : {"../x.json", "a/b.json", "standardUserDefaults.json", "DNMInHouseAnalyticsDataQueue.json",
                             "..", ""}) {
        // Pop-ups add up over the loop, while expectNothingPublished() wants exactly one, so the
        // baseline moves with each name. The flags need no reset, because a refusal leaves them
        // set.
        popUps_ = vqr::NoNetworkConnectionPopUpScreen::createdCount();
        rows({{"/x", name}});
        download();
        expectNothingPublished();
    }
    EXPECT_EQ(vqtest::readFile(doc("standardUserDefaults.json")), defaultsBefore);
    // The count covers all six rounds, so the name is checked before the request and not when the
    // file is written.
    EXPECT_EQ(server_.requestCount(), 0u) << "nothing was fetched";
}

// The file name is an accepted one, so the failure comes from the transfer: the server has nothing
// at that address.
TEST_F(AchievementAssets, AFailedDownloadShowsOnePopUpAndKeepsTheFlags) {
    rows({{"/nothing-here.zip", "DownloadedAchievementAssets.zip"}});
    download();
    expectNothingPublished();
}

// download() would time out here, since neither of its two signs comes: the flag stays set and no
// pop-up is shown. One pump is enough to let a wrongly started request show.
TEST_F(AchievementAssets, NoRowsStartNothing) {
    rows({});
    OstreUserDataManager::getInstance()->DownloadAchievementAssets();
    vqtest::pumpOnce();
    EXPECT_TRUE(globals()->getAchievementAssetsDownloadInProgress()) << "the flag the menu set stays";
    EXPECT_EQ(server_.requestCount(), 0u);
    EXPECT_EQ(failures(), 0);
}

// One reply is free and two are held, which splits the run in two: first one row of three is done
// and nothing may be published, then the last two finish close together and must lead to a single
// install.
TEST_F(AchievementAssets, ThreeRowsCompletingAtOnceInstallOnce) {
    auto gate = std::make_shared<vqtest::ReplyGate>();
    vqtest::FileOptions held;
    // Both held files share this one gate, so a single open() releases the two replies together.
    held.wire.gate = gate;
    server_.serveFile("/assets/DownloadedAchievementAssets.zip", vqtest::readFile(VQ_ACH_BUNDLE), held);
    server_.serveFile("/assets/extra1.json", "{\"one\":1}");  // arrives first
    server_.serveFile("/assets/extra2.json", "{\"two\":2}", held);
    rows({{"/extra1.json", "extra1.json"},
          {"/DownloadedAchievementAssets.zip", "DownloadedAchievementAssets.zip"},
          {"/extra2.json", "extra2.json"}});
    OstreUserDataManager::getInstance()->DownloadAchievementAssets();
    // Both held requests must have reached the server first; otherwise a count of 1 could just
    // mean that the others had not started.
    ASSERT_TRUE(gate->waitForArrivals(2));
    ASSERT_TRUE(vqtest::pumpUntil([&] { return globals()->getAchievementAssetsCount() == 1; }));
    // A few more frames give a publication that comes too early the time to show before the flags
    // are read.
    for (int frame = 0; frame < 5; ++frame) vqtest::pumpOnce();
    EXPECT_TRUE(globals()->getAchievementAssetsDownloadInProgress()) << "nothing published before all arrived";
    EXPECT_FALSE(vqtest::defaults()->haveFloat("documentAchievementAssetsVersionNumber"));
    EXPECT_EQ(failures(), 0);
    gate->open();
    ASSERT_TRUE(vqtest::pumpUntil([&] { return !globals()->getAchievementAssetsDownloadInProgress(); }));
    settle();
    EXPECT_EQ(failures(), 0);
    EXPECT_EQ(globals()->getAchievementAssetsCount(), 3);
    EXPECT_TRUE(fs::exists(doc("downloadedAchievementItems-hd.png")));
    EXPECT_EQ(vqtest::readFile(doc("extra2.json")), "{\"two\":2}");
    EXPECT_FALSE(fs::exists(doc("DownloadedAchievementAssets.zip")));
    EXPECT_FLOAT_EQ(vqtest::defaults()->getFloat("documentAchievementAssetsVersionNumber"), 2.0f);
}
