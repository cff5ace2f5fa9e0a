// The more-games pop-up on a real GL surface, run through the game's frame
// loop with packages made for each case: what each kind of game file shows
// (texts and pixels), the strip's ease and steps frame by frame and move by
// move, presses on the tiles' buttons and the close button, and the
// manager's one pop-up at a time.
#include "services/MoreGamePopup.h"
#include "services/MoreGamePopupManager.h"
#include "services/MoreGameTile.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "platform/Array.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/TextureCache.h"

#include "../DNMEngine/network/ZipFixture.h"
#include "DisplayFixtures.h"
#include "TempDir.h"
#include "TestGl.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using dunmere::MoreGamePopup;
using dunmere::MoreGamePopupManager;
using dunmere::MoreGameTile;
using vqtest::Rgba;

namespace {

// The surface in pixels. Positions in the tests are in design units, two pixels each, so the
// design area is 480 by 320.
constexpr int kW = 960, kH = 640;

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
MoreGamePopupManager* popups() { return MoreGamePopupManager::getInstance(); }

// Colours of the art (assets/atlases.manifest, assets/pictures.manifest).
struct Colour {
    int r, g, b;
};
constexpr Colour kPanel{0xd8, 0xe4, 0xf0}, kTile{0xfb, 0xf3, 0xdc}, kClose{0xc8, 0x38, 0x38};
// A held button is drawn at half brightness: 0xc8, 0x38, 0x38 becomes 0x64, 0x1c, 0x1c.
constexpr Colour kCloseHeld{0x64, 0x1c, 0x1c}, kButton{0x2f, 0x7f, 0xd0}, kButtonHeld{0x17, 0x3f, 0x68};
// In the order of kGames: entry 0 is the colour of MoreGameIcon1, which Alpha uses.
constexpr Colour kIcons[] = {{0xe0, 0x48, 0x48}, {0x3c, 0xae, 0x4c}, {0x46, 0x62, 0xdc}, {0xe0, 0xa4, 0x24},
                             {0xa4, 0x44, 0xc4}};
// The strip at rest, index 0: the tiles' left edges (design) and their step.
constexpr float kFirstX = 15, kStep = 155;

// The packaged entries the pop-up draws with, read once from the build's package.
const char* const kArt[] = {"MoreGamesDefault-hd.json", "MoreGamesDefault-hd.png", "MoreGameIcon1-hd.png",
                            "MoreGameIcon2-hd.png",     "MoreGameIcon3-hd.png",    "MoreGameIcon4-hd.png",
                            "MoreGameIcon5-hd.png",     "AachenBT.ttf",            "settings.json",
                            "button.mp3"};

// The strings are joined without escaping, so they must not contain quotes or backslashes.
std::string game(const std::string& icon, const std::string& name, const std::string& url) {
    return "{\"Icon\":\"" + icon + "\",\"Name\":\"" + name + "\",\"Description\":\"About " + name +
           "\",\"Price\":\"$0.99\",\"URL\":\"" + url + "\"}";
}
// Gamma's URL is empty on purpose: its tile must say "COMING SOON" and must not react to a press.
const std::string kGames[] = {game("MoreGameIcon1", "Alpha", "https://store.velqora.invalid/a"),
                              game("MoreGameIcon2", "Beta", "https://store.velqora.invalid/b"),
                              game("MoreGameIcon3", "Gamma", ""),
                              game("MoreGameIcon4", "Delta", "https://store.velqora.invalid/d"),
                              game("MoreGameIcon5", "Epsilon", "https://store.velqora.invalid/e")};
// Takes the first `games` entries of kGames, so the count must be from 0 to 5. Zero gives an empty
// list, which is not the same case as a missing "Android" key.
std::string file(int games) {
    std::string list;
    for (int i = 0; i < games; ++i) list += (i ? "," : "") + kGames[i];
    return "{\"Title\":\"Picks\",\"Android\":[" + list + "]}";
}

// The GL context, the layer and the art's bytes are made once and shared by the suite; packages
// and pop-ups belong to single tests. Each test therefore has to leave no screen behind.
struct MoreGames : ::testing::Test {
    static vqtest::GlContext* gl;
    static dunmere::DNMGameLayer* layer;
    static std::vector<std::pair<std::string, std::string>>* art;

    static void SetUpTestSuite() {
        vqtest::jvm();
        gl = new vqtest::GlContext(kW, kH);
        vqtest::useSurface(kW, kH);
        vqtest::resetEngine(true);
        art = new std::vector<std::pair<std::string, std::string>>();
        // The art has to be read before the first usePackage, which points the file utilities at a
        // package built from these bytes. Files are asked for by bare name but stored in the
        // package under "assets/".
        for (const char* name : kArt) {
            std::string bytes;
            ASSERT_TRUE(platform::FileUtils::getFileData(name, bytes)) << name;
            art->emplace_back(std::string("assets/") + name, bytes);
        }
        layer = new dunmere::DNMGameLayer();
        layer->onEnter();
    }
    static void TearDownTestSuite() {
        // Screens, layer, textures and shaders go first because they may still need the GL
        // context, which is deleted last.
        screens()->RemoveAllScreens();
        layer->onExit();
        layer->release();
        platform::TextureCache::shared().removeAllTextures();
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        platform::FileUtils::setPackagePath("");
        delete art;
        delete gl;
    }
    void SetUp() override {
        screens()->RemoveAllScreens();
        vqtest::recordJavaCalls(true);
        vqtest::clearJavaCalls();
    }
    void TearDown() override {
        screens()->RemoveAllScreens();
        vqtest::recordJavaCalls(false);
        // Delivers what the test left queued, so that no notification reaches the next test.
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        // GL keeps an error until it is asked for, so one check at the end also catches an error
        // raised earlier in the test.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // A package with the art and that game file (none when absent).
    void usePackage(const std::optional<std::string>& gameFile) {
        // An absent game file leaves the entry out, while an empty string adds an entry of zero
        // bytes; the cases "no file" and "an empty file" need that difference.
        vqtest::ZipFixture zip;
        for (const auto& [name, bytes] : *art) zip.add(name, bytes);
        if (gameFile) zip.add("assets/MoreGameDefaultDatas.json", *gameFile);
        // The counter gives each package a new path, package1.zip, package2.zip and so on, so a
        // package in use is not overwritten.
        const std::string path = tmp.file("package" + std::to_string(++packages) + ".zip");
        zip.write(path);
        platform::FileUtils::setPackagePath(path);
    }
    // Opens the pop-up as the menu's button does; its log in `log`.
    MoreGamePopup* open(std::string* log = nullptr) {
        // Stderr is captured only on request, since captures cannot be nested. The result is
        // whatever pop-up the manager now holds, which can be null, so callers check it.
        if (log) testing::internal::CaptureStderr();
        MoreGamePopupManager::ShowMoreGames();
        if (log) *log = testing::internal::GetCapturedStderr();
        return popups()->getMoreGamePopup();
    }
    // Lets the strip come to rest.
    static void settle(MoreGamePopup* popup) {
        // Each update leaves nine tenths of the distance, so after 300 a gap of 155 units is far
        // below a pixel.
        for (int i = 0; i < 300; ++i) popup->Update(0.1);
    }
    // The clear to white comes first so that a pixel the layer does not draw cannot keep a colour
    // from the frame before. Drawing also drives the removal of closed screens, so tests call this
    // before they count screens.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            gl->clear(Rgba{255, 255, 255, 255});
            layer->draw();
        }
    }
    // Takes design units and doubles them: (240, 262) reads pixel (480, 524). Each channel may
    // differ by up to 6, which absorbs rounding and blending but still tells the art's colours
    // apart.
    static ::testing::AssertionResult is(float x, float y, Colour c) {
        const Rgba p = gl->pixel(int(x * 2), int(y * 2));
        if (std::abs(p.r - c.r) <= 6 && std::abs(p.g - c.g) <= 6 && std::abs(p.b - c.b) <= 6)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << p << " at (" << x << ", " << y << ")";
    }
    // Dark (text) pixels in the design rectangle.
    static int dark(float x0, float y0, float x1, float y1) {
        // All pixels are fetched at once and indexed by row, y * kW + x. A pixel counts as text
        // when all three channels are below 80; the right and upper limits are exclusive.
        const std::vector<Rgba> px = gl->pixels();
        int n = 0;
        for (int y = int(y0 * 2); y < int(y1 * 2); ++y)
            for (int x = int(x0 * 2); x < int(x1 * 2); ++x) {
                const Rgba c = px[std::size_t(y) * kW + std::size_t(x)];
                n += c.r < 80 && c.g < 80 && c.b < 80;
            }
        return n;
    }
    static std::string shown(dunmere::DNMTTFLabel* label) { return label->getDNMEngineLabel()->getString(); }
    // The index counts games, not visible slots: with five games at rest, tile 1 stands in slot 0.
    // The cast relies on the array holding nothing but tiles.
    static MoreGameTile* tile(MoreGamePopup* popup, std::size_t i) {
        return static_cast<MoreGameTile*>(popup->getTiles()->objectAtIndex(i));
    }
    // The "button.mp3" effects played since the last clearing.
    static int buttonSounds() {
        // Counts from the last clearCalls, so a test clears after opening the pop-up to leave out
        // sounds made before the press.
        int n = 0;
        for (const platform::AudioCall& c : platform::AudioEngine::shared().calls())
            n += c.op == "playEffect" && c.path == "button.mp3";
        return n;
    }
    static std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (const vqtest::JavaCall& c : vqtest::javaCalls("MiscManager.OpenURL")) urls.push_back(c.args.at(0));
        return urls;
    }

    // One directory for each test, which holds the packages that the test writes.
    vqtest::TempDir tmp;
    int packages = 0;
};
vqtest::GlContext* MoreGames::gl = nullptr;
dunmere::DNMGameLayer* MoreGames::layer = nullptr;
std::vector<std::pair<std::string, std::string>>* MoreGames::art = nullptr;

} // namespace

TEST_F(MoreGames, EachKindOfFileShowsThePanelItsTitleAndItsGames) {
    // What one tile must show. `button` also tells whether the tile has a link, as "COMING SOON"
    // stands for none.
    struct Tile {
        std::string name, description, button;
        int icon;  // the packaged icon drawn (its game), or -1 for none
    };
    const Tile alpha{"Alpha", "About Alpha", "DOWNLOAD\n$0.99", 0}, beta{"Beta", "About Beta", "DOWNLOAD\n$0.99", 1};
    const Tile gamma{"Gamma", "About Gamma", "COMING SOON", 2}, delta{"Delta", "About Delta", "DOWNLOAD\n$0.99", 3};
    struct Case {
        const char* what;
        std::optional<std::string> text;
        std::string title;
        std::vector<Tile> tiles;
        int index;              // the first visible index once opened
        const char* logged;     // a fault the log names, or ""
    };
    // With four games the strip opens at index 1, so Alpha is left of the view. In "games lacking
    // keys" the bare 7 gives no tile, so four entries make three tiles. A name given as the number
    // 12 becomes "12" and a description given as a list becomes "". A price without a URL still
    // reads "COMING SOON", and "1.90" keeps its last zero.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, "", {}, 0, "missing"},
        {"an empty file", "", "", {}, 0, "missing or empty"},
        {"not JSON", "{\"Title\": \"Picks\", \"Android\": [", "", {}, 0, "not a JSON object"},
        {"a list, not an object", "[" + kGames[0] + "]", "", {}, 0, "not a JSON object"},
        {"no title", "{\"Android\":[" + kGames[0] + "]}", "", {alpha}, 0, "lacks \"Title\""},
        {"no games", "{\"Title\":\"Picks\"}", "Picks", {}, 0, "no list under \"Android\""},
        {"games not a list", "{\"Title\":\"Picks\",\"Android\":" + kGames[0] + "}", "Picks", {}, 0,
         "no list under \"Android\""},
        {"an empty list", file(0), "Picks", {}, 0, ""},
        {"one game", file(1), "Picks", {alpha}, 0, ""},
        {"two games", file(2), "Picks", {alpha, beta}, 0, ""},
        {"three games", file(3), "Picks", {alpha, beta, gamma}, 0, ""},
        {"four games", file(4), "Picks", {alpha, beta, gamma, delta}, 1, ""},
        {"games lacking keys",
         "{\"Title\":\"Picks\",\"Android\":[{\"Name\":\"Only a name\"},"
         "{\"Icon\":\"MoreGameIcon2\",\"Price\":\"1.99\",\"Description\":\"0042\"},7,"
         "{\"Icon\":\"NoSuchIcon\",\"Name\":12,\"Description\":[\"x\"],\"Price\":\"1.90\",\"URL\":\"u\"}]}",
         "Picks",
         {{"Only a name", "", "COMING SOON", -1}, {"", "0042", "COMING SOON", 1}, {"12", "", "DOWNLOAD\n1.90", -1}},
         0, "lacks \"URL\""},
        {"a title that is a number", "{\"Title\":2024,\"Android\":[]}", "2024", {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        usePackage(c.text);
        std::string log;
        MoreGamePopup* popup = open(&log);
        ASSERT_NE(popup, nullptr);
        // An empty `logged` skips the check; it does not demand an empty log.
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
        // With four games the strip starts one step away from its target, so the fixed pixel
        // positions below hold only once it is at rest.
        settle(popup);
        frames(1);
        EXPECT_EQ(shown(popup->getTitleLabel()), c.title);
        // Text is detected by dark pixels in the title's area, and an empty title must leave none
        // there.
        EXPECT_EQ(dark(40, 282, 435, 308) > 0, !c.title.empty()) << "title ink";
        EXPECT_TRUE(is(240, 262, kPanel)) << "the panel";
        EXPECT_TRUE(is(445, 285, kClose)) << "the close button";
        ASSERT_EQ(popup->getTiles()->count(), c.tiles.size());
        EXPECT_EQ(popup->getFirstVisibleIndex(), c.index);
        for (std::size_t i = 0; i < c.tiles.size(); ++i) {
            const Tile& want = c.tiles[i];
            MoreGameTile* t = tile(popup, i);
            EXPECT_EQ(shown(t->getNameLabel()), want.name) << i;
            EXPECT_EQ(shown(t->getDescriptionLabel()), want.description) << i;
            EXPECT_EQ(shown(t->getButtonLabel()), want.button) << i;
            EXPECT_EQ(t->hasLink(), want.button != "COMING SOON") << i;
            // With four games and index 1, Alpha gets slot -1 and Delta slot 2. Labels are checked
            // for tiles out of view as well, pixels only for slots 0 to 2.
            const int slot = int(i) - c.index;
            if (slot < 0 || slot > 2) continue;
            // Left edges are 15, 170 and 325. The offsets below pick a point of bare tile, the
            // button's left edge clear of its text, and a point on the icon.
            const float x = kFirstX + kStep * float(slot);
            EXPECT_TRUE(is(x + 5, 150, kTile)) << "tile " << i << " in slot " << slot;
            EXPECT_TRUE(is(x + 4, 24, kButton)) << "tile " << i;
            if (want.icon >= 0) {
                EXPECT_TRUE(is(x + 41, 132, kIcons[want.icon])) << "icon of tile " << i;
            } else {
                EXPECT_TRUE(is(x + 41, 132, kTile)) << "no icon drawn for tile " << i;
            }
        }
        // Fewer than three games leave the panel visible: one game leaves slots 1 and 2 empty.
        // Such files open at index 0, so the tile count is also the first empty slot.
        for (std::size_t slot = c.tiles.size(); slot < 3; ++slot)
            EXPECT_TRUE(is(kFirstX + kStep * float(slot) + 5, 150, kPanel)) << "empty slot " << slot;
        screens()->RemoveAllScreens();
    }
}

TEST_F(MoreGames, TheStripEasesATenthOfTheWayEachFrame) {
    usePackage(file(4));
    MoreGamePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getFirstVisibleIndex(), 1);
    EXPECT_FLOAT_EQ(popup->getStep(), kStep) << "the tile's width and 15";
    // The index is already 1 while the strip still stands at index 0: the target is 15 - 155 =
    // -140, the current position 15.
    EXPECT_FLOAT_EQ(popup->getTargetPosition().x, kFirstX - kStep);
    EXPECT_FLOAT_EQ(popup->getCurrentPosition().x, kFirstX);
    EXPECT_FLOAT_EQ(popup->getCurrentPosition().y, 20);
    // x(n) = -140 + 155 * 0.9^n.
    const std::vector<std::pair<int, float>> after = {{1, -0.5f}, {2, -14.45f}, {3, -27.005f}, {10, -85.9548f},
                                                      {50, -139.2012f}};
    // `done` carries over between entries, so the numbers are totals: going from 3 to 10 runs
    // seven more updates. The first covers a tenth of 155, from 15 to -0.5, and the second a tenth
    // of the remaining 139.5, to -14.45.
    int done = 0;
    for (const auto& [n, x] : after) {
        for (; done < n; ++done) popup->Update(0.1);
        EXPECT_NEAR(popup->getCurrentPosition().x, x, 2e-3) << "after " << n;
        // The tiles move as one: tile i stays 155 * i to the right of the strip's position.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(tile(popup, i)->GetX(), x + kStep * float(i), 2e-3) << "tile " << i << " after " << n;
        EXPECT_FLOAT_EQ(tile(popup, 0)->GetY(), 20);
    }
}

TEST_F(MoreGames, DragsStepWithin129UnitsOfTheNeighbouringTarget) {
    struct Case {
        const char* what;
        int games;
        std::vector<int> moves;        // finger x relative to the touch-down, one move each
        std::vector<int> indexes;      // the first visible index after each move
        int released;                  // and after the release at the last move's place
    };
    // Opened at rest: five games start at index 1, three at 0.
    const std::vector<Case> cases = {
        {"26 left is 129 from the left target: a step", 5, {-26}, {2}, 2},
        {"25 left takes none; the release steps that way", 5, {-25}, {1}, 2},
        {"26 right: a step", 5, {26}, {0}, 0},
        {"25 right; the release steps right", 5, {25}, {1}, 0},
        {"released where it began: no step", 5, {-20, 0}, {1, 1}, 1},
        {"the next move undoes a step while within 129 of the old target", 5, {-30, -40}, {2, 1}, 1},
        {"150 over stays one tile over", 5, {-30, -150}, {2, 2}, 2},
        {"never past the last game", 5, {-30, -200, -400}, {2, 2, 2}, 2},
        {"never before the first game", 5, {30, 200, 400}, {0, 0, 0}, 0},
        {"a right step undone", 5, {30, 40}, {0, 1}, 1},
        {"three games neither drag nor step", 3, {-30, -200}, {0, 0}, 0},
    };
    // In the cases where a release steps, no move has stepped before it; after an undone step,
    // releasing at the same offset leaves the index alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        usePackage(file(c.games));
        MoreGamePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        settle(popup);
        const int start = popup->getFirstVisibleIndex();
        // -140 for five games, 15 for three.
        const float startX = popup->getCurrentPosition().x;
        // Height 150 is above the tiles' buttons, so the touch starts a drag and presses nothing.
        const int downX = 240, y = 150;
        popup->HandleTouchAtX(downX, y);
        for (std::size_t m = 0; m < c.moves.size(); ++m) {
            popup->HandleTouchMoveAtX(downX + c.moves[m], y);
            // An update during the drag must not ease the strip towards its target. The position
            // is the start plus the finger's offset, and with three games it does not move at all.
            popup->Update(0.1);
            EXPECT_EQ(popup->getFirstVisibleIndex(), c.indexes[m]) << "after move " << m;
            EXPECT_EQ(popup->isDragging(), c.games > 3);
            EXPECT_NEAR(popup->getCurrentPosition().x, c.games > 3 ? startX + float(c.moves[m]) : startX, 1e-3)
                << "the strip follows the finger";
            // The target follows the index even while the finger holds the strip elsewhere: index
            // 2 gives 15 - 310 = -295.
            EXPECT_NEAR(popup->getTargetPosition().x, kFirstX - kStep * float(c.indexes[m]), 1e-3);
        }
        popup->HandleTouchEndAtX(downX + c.moves.back(), y);
        EXPECT_EQ(popup->getFirstVisibleIndex(), c.released) << "from " << start;
        EXPECT_FALSE(popup->isDragging());
        // Once released, the strip eases again and must end at the target of the final index.
        settle(popup);
        EXPECT_NEAR(popup->getCurrentPosition().x, kFirstX - kStep * float(c.released), 1e-2) << "settled there";
        screens()->RemoveAllScreens();
    }
}

TEST_F(MoreGames, TileButtonsOpenTheirPageOnlyOnACleanTap) {
    // Three games cannot be dragged, so a slide of over 100 units tests the button alone and the
    // tiles keep their slots.
    usePackage(file(3));  // Alpha, Beta, Gamma (no page) in slots 0 to 2
    struct Case {
        const char* what;
        int downX, downY;
        std::vector<int> movesX;
        int upX;
        bool pressed;                 // after the down
        std::vector<std::string> urls;
    };
    // y 40 is on the buttons along the tiles' feet, 150 above them.
    const std::vector<Case> cases = {
        {"a tap on Alpha's button", 85, 40, {}, 85, true, {"https://store.velqora.invalid/a"}},
        {"a move inside the button", 85, 40, {100}, 100, true, {"https://store.velqora.invalid/a"}},
        {"slid off and back: let go", 85, 40, {200, 85}, 85, true, {}},
        {"released beside it", 85, 40, {}, 240, true, {}},
        {"a tap on Beta's button", 240, 40, {}, 240, true, {"https://store.velqora.invalid/b"}},
        {"Gamma is coming soon", 395, 40, {}, 395, false, {}},
        {"a tap above the buttons", 240, 150, {}, 240, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqtest::clearJavaCalls();
        // No settling is needed here, as three games open at index 0 with the strip already at
        // rest.
        MoreGamePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        platform::AudioEngine::shared().clearCalls();
        popup->HandleTouchAtX(c.downX, c.downY);
        EXPECT_EQ(buttonSounds(), c.pressed ? 1 : 0);
        frames(1);
        bool anyPressed = false;
        for (std::size_t i = 0; i < 3; ++i) anyPressed = anyPressed || tile(popup, i)->isPressed();
        EXPECT_EQ(anyPressed, c.pressed);
        // Finds the slot under the finger: 85 gives 0, 240 gives 225 / 155 = 1 and 395 gives 380 /
        // 155 = 2.
        const int slot = (c.downX - 15) / 155;
        EXPECT_TRUE(is(kFirstX + kStep * float(slot) + 4, 24, c.pressed ? kButtonHeld : kButton)) << "slot " << slot;
        for (int x : c.movesX) popup->HandleTouchMoveAtX(x, c.downY);
        popup->HandleTouchEndAtX(c.upX, c.downY);
        EXPECT_EQ(opened(), c.urls);
        // Sliding, releasing and opening the page add no second sound.
        EXPECT_EQ(buttonSounds(), c.pressed ? 1 : 0) << "once, on the press";
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(tile(popup, i)->isPressed());
        EXPECT_FALSE(popup->isScreenExiting()) << "the pop-up stays";
        screens()->RemoveAllScreens();
    }
}

TEST_F(MoreGames, ASwipeThatStepsLetsTheButtonGo) {
    usePackage(file(5));
    MoreGamePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    settle(popup);  // Beta, Gamma, Delta in view
    // At index 1 slot 0 shows Beta, so x 85 presses tile 1.
    popup->HandleTouchAtX(85, 40);
    ASSERT_TRUE(tile(popup, 1)->isPressed());
    // Ten to the right puts the strip at -130, still 145 from the target at 15, which is more than
    // 129.
    popup->HandleTouchMoveAtX(95, 40);
    EXPECT_TRUE(tile(popup, 1)->isPressed()) << "no step yet";
    // Now the strip is at -110, 125 from the target at 15, so it steps and the press is dropped.
    popup->HandleTouchMoveAtX(115, 40);  // 30 right: a step
    EXPECT_FALSE(tile(popup, 1)->isPressed());
    // Back at -140 the strip is on its old target and the step is undone, but the press does not
    // come back, so the release on Beta's button opens nothing.
    popup->HandleTouchMoveAtX(85, 40);  // back: a step left again
    popup->HandleTouchEndAtX(85, 40);
    EXPECT_EQ(popup->getFirstVisibleIndex(), 1);
    EXPECT_EQ(opened(), std::vector<std::string>{}) << "released on the button it began on";
}

TEST_F(MoreGames, TheCloseButtonClosesOnlyWhenReleasedOnIt) {
    usePackage(file(2));
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> moves;
        std::pair<int, int> up;
        bool closes;
    };
    // (457, 297) and (450, 290) lie on the button, (457, 200) does not. Leaving the button ends
    // the press for good: returning to it before the release does not close the pop-up.
    const std::vector<Case> cases = {
        {"tapped", {}, {457, 297}, true},
        {"moved on it", {{450, 290}}, {450, 290}, true},
        {"slid off and released off it", {{457, 200}}, {457, 200}, false},
        {"slid off and back", {{457, 200}, {457, 297}}, {457, 297}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoreGamePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        platform::AudioEngine::shared().clearCalls();
        popup->HandleTouchAtX(457, 297);
        EXPECT_EQ(buttonSounds(), 1);
        frames(1);
        // The point (445, 285) is on the button, away from where the finger presses, and shows its
        // held colour only after a frame is drawn.
        EXPECT_TRUE(is(445, 285, kCloseHeld));
        for (const auto& [x, y] : c.moves) popup->HandleTouchMoveAtX(x, y);
        popup->HandleTouchEndAtX(c.up.first, c.up.second);
        EXPECT_EQ(popup->isScreenExiting(), c.closes);
        // The manager lets go of the pop-up at the release, while the screen itself is removed by
        // the frames that follow.
        EXPECT_EQ(popups()->getMoreGamePopup() == nullptr, c.closes);
        frames(2);
        if (c.closes) {
            EXPECT_EQ(screens()->getScreenCount(), 0) << "removed";
        } else {
            EXPECT_TRUE(is(445, 285, kClose)) << "shown, released";
        }
        screens()->RemoveAllScreens();
    }
}

TEST_F(MoreGames, OnePopUpAtATimeUntilItIsGone) {
    usePackage(file(2));
    struct Case {
        const char* what;
        std::function<void(MoreGamePopup*)> close;
    };
    // The first two ways only start the exit and need frames to remove the screen; the third
    // removes it directly. The manager must hold no pop-up after any of them, before a frame is
    // drawn.
    const std::vector<Case> cases = {
        {"back", [](MoreGamePopup* p) { EXPECT_TRUE(p->HandleBackButton()); }},
        {"the close button", [](MoreGamePopup* p) {
             p->HandleTouchAtX(457, 297);
             p->HandleTouchEndAtX(457, 297);
         }},
        {"every screen removed", [](MoreGamePopup*) { screens()->RemoveAllScreens(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoreGamePopup* first = open();
        ASSERT_NE(first, nullptr);
        // The request is ignored while a pop-up is held: the pointer and the screen count stay as
        // they were.
        MoreGamePopupManager::ShowMoreGames();
        EXPECT_EQ(popups()->getMoreGamePopup(), first);
        EXPECT_EQ(screens()->getScreenCount(), 1) << "a second request opens none";
        c.close(first);
        EXPECT_EQ(popups()->getMoreGamePopup(), nullptr);
        // From here `first` may be a deleted object, so it is not used again.
        frames(2);
        EXPECT_EQ(screens()->getScreenCount(), 0);
        MoreGamePopup* again = open();
        // Compared with null and not with `first`, because a new pop-up may be given the old one's
        // address.
        EXPECT_NE(again, nullptr) << "a new one opens";
        EXPECT_EQ(screens()->getScreenCount(), 1);
        screens()->RemoveAllScreens();
        EXPECT_EQ(popups()->getMoreGamePopup(), nullptr);
    }
    // Opening and closing pop-ups does not set this flag.
    EXPECT_FALSE(popups()->getLoadCompleted());
}
