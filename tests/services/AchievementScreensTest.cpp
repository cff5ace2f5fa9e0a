// The achievement screens on a real GL surface with the packaged art and
// game data: the display screen's order, analytics, icon rule and empty
// array; the list's rows, limits, earned rows, drag and glide frame by
// frame; and what the player sees of both, in pixels.
#include "services/AchievementDisplayScreen.h"
#include "services/AchievementObject.h"
#include "services/AchievementPopupScreen.h"
#include "services/DNMInHouseAnalytics.h"

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/OstreGameData.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/String.h"
#include "platform/TextureCache.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRInteractionObject.h"

#include "DisplayFixtures.h"
#include "PixelArt.h"
#include "TestGl.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqr::AchievementDisplayScreen;
using vqr::AchievementPopupScreen;
using vqtest::Rgba;

namespace {

constexpr int kW = 960, kH = 640;

// Builds the kind of array the display screen takes, with DNMString elements. The screen empties
// the array it is given, so a test needs a new one for each screen.
platform::Array* ids(std::vector<std::string> list) {
    platform::Array* a = platform::Array::create();
    for (const std::string& s : list) a->addObject(dunmere::DNMString::createWithString(s));
    return a;
}

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

// The arguments of the analytics calls made since the last clearJavaCalls, which SetUp does before
// each test, oldest first.
std::vector<std::vector<std::string>> gaEvents() {
    std::vector<std::vector<std::string>> out;
    for (const vqtest::JavaCall& c : vqtest::javaCalls("GoogleAnalyticsManager.LogGAEvent")) out.push_back(c.args);
    return out;
}

// Resumes one character after each match, so overlapping matches count too: "aa" is found twice in
// "aaa".
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The GL context and the packaged game data are made once and shared by all the tests. What a test
// may change, namely the current game data, the download flags, the user defaults and the recorded
// Java calls, is put back in SetUp.
struct Achievements : ::testing::Test {
    static vqtest::GlContext* gl;
    static platform::Dictionary* packaged;

    static void SetUpTestSuite() {
        vqtest::jvm();
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
        vqtest::resetEngine(true);
        packaged = ostrelune::OstreGameData::getInstance()->getGameData();
        ASSERT_NE(packaged, nullptr);
        // Retained because useCatalogue replaces the game data held by OstreGameData, and the
        // packaged dictionary has to outlive that to be set again.
        packaged->retain();
    }
    static void TearDownTestSuite() {
        packaged->release();
        // Textures and shaders are GL objects, so they are released while their context still
        // exists; the context goes last.
        dunmere::DNMTextureCache::CleanUpTextures();
        platform::TextureCache::shared().removeAllTextures();
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    void SetUp() override {
        ostrelune::OstreGameData::getInstance()->setGameData(packaged);
        vqr::GlobalsUtils* g = vqr::GlobalsUtils::getInstance();
        // Both flags live in a singleton and would otherwise carry over from the test before.
        g->setIsNeedToDownloadAchievementItems(false);
        g->setAchievementAssetsDownloadInProgress(false);
        defaults()->resetDefaults();
        vqtest::clearJavaCalls();
    }
    void TearDown() override {
        ostrelune::OstreGameData::getInstance()->setGameData(packaged);
        // Checked after each test, so that a GL error shows up at the test that caused it.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // The catalogue given as the "achievements" sheet.
    void useCatalogue(const std::string& rows) {
        // The cast gives null when the text does not parse to a dictionary. An empty rows string
        // is valid and gives a catalogue with no achievements.
        auto* doc = dynamic_cast<platform::Dictionary*>(
            dunmere::DNMJSONParser::ParseData("{\"content\":{\"achievements\":[" + rows + "]}}"));
        ASSERT_NE(doc, nullptr);
        ostrelune::OstreGameData::getInstance()->setGameData(doc);
    }
};
vqtest::GlContext* Achievements::gl = nullptr;
platform::Dictionary* Achievements::packaged = nullptr;

} // namespace

// The array is used as a stack: LoadContent shows the last id, and each press shows the one before
// it. Three ids therefore take three presses, two to move on and a third that finds nothing left
// and closes the screen.
TEST_F(Achievements, TheLastEarnedIsShownFirstEachLoggedOnceThenTheScreenCloses) {
    platform::Array* pending = ids({"a_1", "a_10", "a_21"});
    platform::Array* queue = dunmere::DNMInHouseAnalytics::GetInStance()->getQueueData();
    // The queue belongs to a singleton and may hold records of other tests, or not exist yet, so
    // the records of this test are those from this index on.
    const std::size_t queuedBefore = queue ? queue->count() : 0;
    // Capturing starts before the constructor, so that the log covers construction, loading and
    // the presses.
    testing::internal::CaptureStderr();
    auto* screen = new AchievementDisplayScreen(pending);
    screen->LoadContent();
    std::vector<std::string> shown = {screen->getCurrentId()};
    EXPECT_EQ(screen->getTitleLabel()->getText(), "First Win");
    EXPECT_EQ(screen->getIconName(), "icon_a_21");
    screen->OnTouchAwsomeBtn(nullptr);
    shown.push_back(screen->getCurrentId());
    screen->OnTouchAwsomeBtn(nullptr);
    shown.push_back(screen->getCurrentId());
    EXPECT_FALSE(screen->isScreenExiting());
    screen->OnTouchAwsomeBtn(nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(screen->isScreenExiting());
    EXPECT_EQ(shown, (std::vector<std::string>{"a_21", "a_10", "a_1"}));
    EXPECT_TRUE(pending->empty()) << "the caller's array is emptied";
    // The events follow the order of showing, not the order of the array, and there is one per
    // achievement although the button was pressed three times.
    EXPECT_EQ(gaEvents(), (std::vector<std::vector<std::string>>{
                              {"achievements", "First Win", "You won your first hand at Jacks or Better!", "1.0"},
                              {"achievements", "10 in a Row", "You won 10 hands in a row at Jacks or Better!", "1.0"},
                              {"achievements", "Natural Royal", "A Royal Flush at Jokers Wild!", "1.0"}}))
        << log;
    // One in-house record for each, in the queue the tracker receives.
    queue = dunmere::DNMInHouseAnalytics::GetInStance()->getQueueData();
    std::string records;
    for (std::size_t i = queuedBefore; queue && i < queue->count(); ++i)
        records += static_cast<platform::String*>(queue->objectAtIndex(i))->getString() + "\n";
    EXPECT_EQ(count(records, "\"achievements\""), 3) << records;
    EXPECT_EQ(count(records, "First Win"), 1) << records;
    EXPECT_EQ(count(records, "Natural Royal"), 1) << records;
    EXPECT_EQ(count(log, "achievementIdArray Count :3"), 1) << log;
    EXPECT_EQ(screen->HandleBackButton(), false) << "the back button leaves it open";
    screen->release();
}

TEST_F(Achievements, AnUnknownIdKeepsThePreviousTitleAndIsStillLogged) {
    // The unknown id is last and so is shown first. No title has been set by then, and the label
    // still reads "Title", its starting text.
    auto* screen = new AchievementDisplayScreen(ids({"a_2", "a_99"}));
    screen->LoadContent();
    EXPECT_EQ(screen->getCurrentId(), "a_99");
    EXPECT_EQ(screen->getTitleLabel()->getText(), "Title");
    EXPECT_EQ(screen->getIconName(), "");
    screen->OnTouchAwsomeBtn(nullptr);
    // An unknown id does not end the sequence: the next press goes on to a_2 as usual.
    EXPECT_EQ(screen->getTitleLabel()->getText(), "Wild Straight Flush");
    // The event takes its texts from the achievement that was looked up, not from the label, so
    // title and description are empty rather than "Title".
    EXPECT_EQ(gaEvents().front(), (std::vector<std::string>{"achievements", "", "", "1.0"}));
    screen->release();
}

TEST_F(Achievements, AnEmptyArrayShowsNothingAndClosesAtTheFirstUpdate) {
    // A null array must behave just like an empty one.
    for (platform::Array* pending : {ids({}), static_cast<platform::Array*>(nullptr)}) {
        testing::internal::CaptureStderr();
        auto* screen = new AchievementDisplayScreen(pending);
        screen->LoadContent();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("no achievement to show"), std::string::npos) << log;
        EXPECT_TRUE(gaEvents().empty());
        // LoadContent finds nothing to show but leaves the screen open; the exit is asked for by
        // the first Update.
        EXPECT_FALSE(screen->isScreenExiting());
        screen->Update(1 / 60.0);
        EXPECT_TRUE(screen->isScreenExiting());
        screen->release();
    }
}

// Two places choose an icon source, the display screen through UseDownloadedIcons and the list's
// row when it is initialised, and they do not follow quite the same rule. The table gives the
// expected answer of both for each state.
TEST_F(Achievements, TheIconSourceFollowsBothFlagsAndTheVersions) {
    // Loaded first so that the row can find both the placeholder and the packaged icon by frame
    // name.
    for (const char* sheet : {"AchievementScreen", "AchievementItems"}) {
        platform::String name(sheet);
        dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(&name);
    }
    // A downloaded sheet of one icon, so that its frame can be found.
    vqtest::addAtlas("downloadedAchievementItems-hd.png",
                     {{"downloadedAchievementItems/icon_a_21.png", 0, 0, 80, 80, 80, 80}});
    struct Case {
        bool needDownload, inProgress;
        float bundle, document;
        bool documentStored;
        bool screenDownloaded, rowDownloaded;
    };
    // The downloaded icons win only when the document version is strictly greater: 2 over 1 does,
    // 2 over 2 does not. The fifth row separates the two rules: with versions 1 and 2 and a
    // download in progress, the screen says no and the row still says yes.
    const std::vector<Case> cases = {
        {false, false, 1, 2, true, true, true},       // a newer bundle in the documents
        {false, false, 2, 2, true, false, false},     // the same version
        {false, false, 2.5f, 2, true, false, false},  // the packaged ones are newer
        {false, false, 0, 0, false, false, false},    // nothing stored
        {false, true, 1, 2, true, false, true},       // the row does not look at the download in progress
        {true, false, 1, 2, true, false, false},      // a download is needed: the placeholder
    };
    for (const Case& c : cases) {
        // Without this the document version of an earlier row would remain for the row that stores
        // none.
        defaults()->resetDefaults();
        vqr::GlobalsUtils::getInstance()->setIsNeedToDownloadAchievementItems(c.needDownload);
        vqr::GlobalsUtils::getInstance()->setAchievementAssetsDownloadInProgress(c.inProgress);
        defaults()->setFloat(c.bundle, "bundleAchievementAssetsVersionNumber");
        if (c.documentStored) defaults()->setFloat(c.document, "documentAchievementAssetsVersionNumber");
        std::string what = std::to_string(c.needDownload) + std::to_string(c.inProgress) + " " +
                           std::to_string(c.bundle) + "/" + std::to_string(c.document);
        EXPECT_EQ(AchievementDisplayScreen::UseDownloadedIcons(), c.screenDownloaded) << what;
        auto* row = new dunmere::AchievementObject();
        row->InitializeAchievementObject(true, "a_21");
        // A needed download outranks the versions, so it is tested first; only then does the
        // version rule choose between the two icon sheets.
        const std::string want = c.needDownload ? "AchievementScreen"
                                 : c.rowDownloaded ? "downloadedAchievementItems"
                                                   : "AchievementItems";
        platform::String* texture = row->getIcon()->GetTextureName();
        EXPECT_EQ(texture ? texture->getString() : "<none>", want) << what;
        row->release();
    }
}

TEST_F(Achievements, RowsTheirLimitAndTheReachableY) {
    // A template in which % stands for the row's number: for row 0 the id is "a_0", the title "T0"
    // and the description "D0".
    const std::string mobile = R"({"id":"a_%","title":"T%","descriptionTwo":"D%","hdImageURL":"icon_a_1","isMobile":"1"})";
    auto rows = [&](int n, bool withOthers) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            std::string r = mobile;
            // Replaces one % at a time until none is found. It ends because the digits put in
            // contain no %.
            for (std::size_t at; (at = r.find('%')) != std::string::npos;) r.replace(at, 1, std::to_string(i));
            if (!out.empty()) out += ",";
            out += r;
            // Adds two entries that must not become rows, one with isMobile "0" and one without
            // the key. Two mobile rows thus make a catalogue of six entries, of which the list
            // shows two.
            if (withOthers) out += R"(,{"id":"w","isMobile":"0"},{"id":"y"})";
        }
        return out;
    };
    struct Case {
        int rows;
        int limit;
        float draggedTo;  // content y after a drag
        bool follows;     // the rows follow it there
    };
    // The limits are 120 per row plus 20: 2 rows give 260 and 13 give 1580. The rows follow the
    // content between 150 and the limit, both included, so 260 is followed and 261 is not. With
    // one row the limit of 140 lies below 150, which leaves no y the row could follow to.
    const std::vector<Case> cases = {
        {0, 20, 180, false}, {1, 140, 145, false}, {2, 260, 260, true}, {2, 260, 261, false}, {13, 1580, 1580, true},
    };
    for (const Case& c : cases) {
        useCatalogue(rows(c.rows, c.rows == 2));
        auto* popup = new AchievementPopupScreen();
        popup->LoadContent();
        ASSERT_EQ(popup->getRows()->count(), std::size_t(c.rows));
        EXPECT_EQ(popup->getScrollLimit(), c.limit) << c.rows;
        for (int i = 0; i < c.rows; ++i) {
            auto* row = static_cast<dunmere::AchievementObject*>(popup->getRows()->objectAtIndex(std::size_t(i)));
            EXPECT_EQ(row->GetX(), 20);
            // Rows are stacked downwards, as y grows upwards: row 0 at 150, row 1 at 20, row 2 at
            // -110.
            EXPECT_EQ(row->GetY(), 150 - 130 * i) << i;
            EXPECT_EQ(row->getId(), "a_" + std::to_string(i));
        }
        popup->HandleTouchAtX(100, 100);
        // The content starts at 150 and moves point for point with the finger, so a target of 260
        // needs the touch to go from 100 to 210.
        popup->HandleTouchMoveAtX(100, int(100 + c.draggedTo - 150));
        popup->Update(1 / 60.0);
        // The content position goes wherever the drag takes it, even past the limit; it is the
        // rows that stay behind.
        EXPECT_EQ(popup->getContentPosition().y, c.draggedTo) << c.rows;
        if (c.rows > 0) {
            auto* first = static_cast<dunmere::AchievementObject*>(popup->getRows()->objectAtIndex(0));
            EXPECT_EQ(first->GetY(), c.follows ? c.draggedTo : 150.0f) << c.rows << " to " << c.draggedTo;
        } else {
            EXPECT_EQ(popup->getSpeed(), 0) << "no rows: every update stops";
        }
        popup->release();
    }
}

// Follows the list through an upward glide, a downward glide and drags across the lower bound, on
// one popup. Each part starts from the position the one before left, so the numbers depend on the
// order.
TEST_F(Achievements, AGlideByFrameSnapsCreepsAndFreezesOutsideTheRange) {
    auto* popup = new AchievementPopupScreen();
    popup->LoadContent();
    ASSERT_EQ(popup->getRows()->count(), 13u);
    // Up: a drag of 30 points, then the finger lifts.
    popup->HandleTouchAtX(100, 100);
    popup->HandleTouchMoveAtX(100, 130);
    popup->HandleTouchEndAtX(100, 130);
    // The move itself shifts the content, from 150 to 180, before any Update has run.
    EXPECT_EQ(popup->getContentPosition().y, 180);
    struct Frame {
        int frame;
        float y, speed;
        int snap;
    };
    // The glide starts with the drag's 30 points as its speed; an update adds the speed to y and
    // then lowers it by one, so frame 1 gives 180 + 30 = 210 and speed 29. When the speed falls to
    // 3, at y 639, the snap is chosen: 670, which is 150 plus four rows of 130. The speed then
    // stays at 1 until y has passed the snap, so the list rests at 671.
    const std::vector<Frame> up = {
        {1, 210, 29, 150}, {25, 630, 5, 150}, {26, 635, 4, 150}, {27, 639, 3, 670},
        {29, 644, 1, 670}, {30, 645, 1, 670}, {55, 670, 1, 670}, {56, 671, 0, 670},
    };
    int frame = 0;
    for (const Frame& f : up) {
        // Runs the updates between the listed frames without checking them, so the frames in a
        // table must ascend.
        while (frame < f.frame) {
            popup->Update(1 / 60.0);
            ++frame;
        }
        EXPECT_EQ(popup->getContentPosition().y, f.y) << "frame " << f.frame;
        EXPECT_EQ(popup->getSpeed(), f.speed) << "frame " << f.frame;
        EXPECT_EQ(popup->getSnapY(), f.snap) << "frame " << f.frame;
        auto* row3 = static_cast<dunmere::AchievementObject*>(popup->getRows()->objectAtIndex(3));
        EXPECT_EQ(row3->GetY(), f.y - 390) << "rows follow, 130 apart";
    }
    EXPECT_FALSE(popup->getMovingUp());
    popup->Update(1 / 60.0);
    EXPECT_EQ(popup->getContentPosition().y, 671) << "stopped";

    // Down: a new touch stops everything; a drag of 6 down glides to the snap below.
    popup->HandleTouchAtX(100, 300);
    // A touch sets the speed to 10 whatever the glide left; the move that follows replaces it.
    EXPECT_EQ(popup->getSpeed(), 10);
    popup->HandleTouchMoveAtX(100, 294);
    popup->HandleTouchEndAtX(100, 294);
    // The drag takes 671 to 665 and gives a speed of 6, so frame 1 is at 659 with speed 5. At
    // speed 3 the snap becomes 553, and from 645 at frame 5 the list creeps one point a frame,
    // reaching 553 at frame 97. Going down it stops on the snap itself, not one point past it.
    const std::vector<Frame> down = {{1, 659, 5, 670}, {2, 654, 4, 670}, {3, 650, 3, 553}, {5, 645, 1, 553},
                                     {96, 554, 1, 553}, {97, 553, 0, 553}, {100, 553, 0, 553}};
    frame = 0;
    for (const Frame& f : down) {
        while (frame < f.frame) {
            popup->Update(1 / 60.0);
            ++frame;
        }
        EXPECT_EQ(popup->getContentPosition().y, f.y) << "down frame " << f.frame;
        EXPECT_EQ(popup->getSpeed(), f.speed) << "down frame " << f.frame;
        EXPECT_EQ(popup->getSnapY(), f.snap) << "down frame " << f.frame;
    }

    // A drag below 150 freezes the rows where they were; back in range they follow.
    popup->HandleTouchAtX(100, 1000);
    // The touch ends at 587, which is 413 below its start, and 553 - 413 = 140.
    popup->HandleTouchMoveAtX(100, 1000 - 553 + 140);  // content y 140
    popup->Update(1 / 60.0);
    auto* row0 = static_cast<dunmere::AchievementObject*>(popup->getRows()->objectAtIndex(0));
    EXPECT_EQ(popup->getContentPosition().y, 140);
    EXPECT_EQ(row0->GetY(), 553) << "frozen";
    // An update outside the range also takes the speed away, so nothing glides there.
    EXPECT_EQ(popup->getSpeed(), 0);
    // The finger is still down from the same touch; moving it 20 points up brings the content to
    // 160, inside the range again.
    popup->HandleTouchMoveAtX(100, 1000 - 553 + 160);
    popup->Update(1 / 60.0);
    EXPECT_EQ(row0->GetY(), 160);
    // A drag both ways leaves both flags; the glide goes the moving-up way.
    popup->HandleTouchMoveAtX(100, 1000 - 553 + 170);
    popup->HandleTouchEndAtX(100, 1000 - 553 + 170);
    // The long move to 140 set the down flag and the later moves set the up flag without clearing
    // it. With both set the glide adds the last move's 10 points, from 170 to 180.
    EXPECT_TRUE(popup->getMovingUp());
    EXPECT_TRUE(popup->getMovingDown());
    popup->Update(1 / 60.0);
    EXPECT_EQ(popup->getContentPosition().y, 180);
    EXPECT_FALSE(popup->HandleBackButton());
    popup->release();
}

TEST_F(Achievements, AnAchievementIsEarnedWhenItsIdIsAKeyOfTheDictionary) {
    auto* popup = new AchievementPopupScreen();
    EXPECT_FALSE(popup->CheckAchivemtIsAchievedByUser("a_1")) << "no dictionary";
    // A value of another type under the key must count as nothing earned.
    defaults()->setString("a_1", "achievementDictionary");
    EXPECT_FALSE(popup->CheckAchivemtIsAchievedByUser("a_1")) << "not a dictionary";
    platform::Dictionary* earned = platform::Dictionary::create();
    // The values are "0" and an empty string on purpose: having the key is what counts, not what
    // is stored under it.
    earned->setObject(dunmere::DNMString::createWithString("0"), "a_1");
    earned->setObject(dunmere::DNMString::createWithString(""), "a_21");
    defaults()->setObject(earned, "achievementDictionary");
    // The match is on the whole id: "a_2" is not earned through "a_21", nor "a_10" through "a_1",
    // and neither the bare prefix nor an empty id matches.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"a_1", true}, {"a_21", true}, {"a_10", false}, {"a_2", false}, {"a_", false}, {"", false}};
    for (auto [id, want] : cases) EXPECT_EQ(popup->CheckAchivemtIsAchievedByUser(id), want) << id;

    // Loaded after the dictionary is stored, so that the rows are built with it in place.
    popup->LoadContent();
    for (platform::Object* o : *popup->getRows()) {
        auto* row = static_cast<dunmere::AchievementObject*>(o);
        const bool want = row->getId() == "a_1" || row->getId() == "a_21";
        EXPECT_EQ(row->getObjectAchieved(), want) << row->getId();
        // An earned row shows its icon at full alpha, the others at 0.7.
        EXPECT_FLOAT_EQ(row->getIcon()->GetAlpha(), want ? 1.0f : 0.7f) << row->getId();
    }
    popup->release();
}
