// A purchase end to end in the host runner, on a local game server of the
// test's own: from the main menu the coin store, coinpack3's Buy, the
// waiting screen, the bonus-pack offer over the new balance, Buy Now and the
// coins-received pop-up, each in a screenshot; the balance on the player's
// device and on the server growing by exactly what each screen promises.
#include "Command.h"
#include "RunnerOutput.h"
#include "GameServer.h"
#include "ScreenshotPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::Rgb;

// The packaged game data: coinpack3 is 180000 coins with a 20 % bonus, bonuspack3 120000.
constexpr long long kCoinPack = 180000 + 180000 * 20 / 100;
constexpr long long kBonusPack = 120000;

Rgb at(const platform::Image& image, float x, float y) { return vqtest::designPixel(image, x, y); }

bool near(Rgb c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

::testing::AssertionResult is(const platform::Image& image, float x, float y, int r, int g, int b) {
    const Rgb c = at(image, x, y);
    if (near(c, r, g, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ") at (" << x << ", " << y
                                         << ") where (" << r << ", " << g << ", " << b << ") was expected";
}

bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The balance as drawn in the panel's box: the glyphs' lower half (below
// the box frame's own name), from its first white column; the number of
// separate glyphs and where the first begins, in design points.
struct Glyphs {
    int count = 0;
    float firstX = -1;
};
Glyphs balanceGlyphs(const platform::Image& image) {
    Glyphs g;
    bool inGlyph = false;
    for (float x = 36; x < 112; x += 0.5f) {
        bool lit = false;
        for (float y = 187; y < 196; y += 0.5f) lit = lit || white(at(image, x, y));
        if (lit && !inGlyph) {
            ++g.count;
            if (g.firstX < 0) g.firstX = x;
        }
        inGlyph = lit;
    }
    return g;
}

// "266,000" for 266000.
std::string withCommas(long long n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

class StoreRun : public ::testing::Test, public vqtest::RunnerOutput {
protected:
    // The first of `count` screenshots from `from` with that colour at (x, y).
    platform::Image firstShowing(long from, long count, float x, float y, int r, int g, int b) {
        for (long f = from; f < from + count; ++f) {
            platform::Image i = image(f);
            if (near(at(i, x, y), r, g, b)) return i;
        }
        ADD_FAILURE() << "no frame from " << from << " shows it";
        return image(from + count - 1);
    }
    std::vector<std::string> callsOf(const std::string& name) {
        std::vector<std::string> out;
        std::istringstream lines(vqtest::readFile(dir.file("calls.txt")));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(name + "\t", 0) == 0) out.push_back(line.substr(name.size() + 1));
        return out;
    }
};

} // namespace

TEST_F(StoreRun, FromTheMenuACoinPackageThenItsBonusPackEachCreditedAsPromised) {
    // The server's balance after each "User.addCoinAndXp" that changed it.
    std::mutex lock;
    std::vector<long long> synced;
    vqserver::GameServerOptions options = vqserver::GameServer::defaultOptions();
    options.dataFolder = dir.file("server");
    options.applied = [&](const std::string& method, long long coins) {
        std::lock_guard<std::mutex> hold(lock);
        if (method == "User.addCoinAndXp") synced.push_back(coins);
    };
    vqserver::GameServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;

    // Back closes the first-time question over the menu; then the menu's
    // buy-coins button, coinpack3's Buy (the store's fourth row) and the
    // offer's Buy Now, in surface pixels from the top left.
    // The offer and the coins-received pop-up are judged on the first frame
    // that shows them, before the coin shower reaches the panel: the store's
    // answer takes a frame or more of its own.
    const long kMenu = 1759, kWaiting = 1801, kOfferFrom = 1802, kReceivedFrom = 1871, kFrames = 16;
    vqtest::writeFile(dir.file("script.txt"), "1700 back\n1760 tap 694 588\n1800 tap 768 266\n1870 tap 750 508\n");
    std::string command = "VELQORA_SERVER_ROOT_URL=" + server.url("/") + " VELQORA_ASSETS_URL=" + server.url("/assets") +
                          " " + VQ_RUNNER + " --headless --frames 2100 --server " + server.url("/rpc/") +
                          " --documents " + dir.file("docs") + " --script " + dir.file("script.txt") + " --calls " +
                          dir.file("calls.txt");
    std::vector<long> shots = {kMenu, kWaiting};
    for (long i = 0; i < kFrames; ++i) {
        shots.push_back(kOfferFrom + i);
        shots.push_back(kReceivedFrom + i);
    }
    for (long f : shots) command += " --screenshot " + std::to_string(f) + ":" + shot(f);
    const vqtest::CommandOutcome run = vqtest::runCommand(command);
    server.stop();
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string& out = run.out;

    // Two purchases, each credited once and consumed.
    EXPECT_EQ(callsOf("DNMInAppBilling.MakePurchase"),
              (std::vector<std::string>{"com.ostrelune.coinpack3", "com.ostrelune.bonuspack3"}))
        << out;
    EXPECT_EQ(callsOf("DNMInAppBilling.ConsumePurchaseWithProductId"),
              (std::vector<std::string>{"com.ostrelune.coinpack3", "com.ostrelune.bonuspack3"}));

    // The server: the balance before, then + the store's coins, then + the pack.
    std::vector<long long> balances;
    {
        std::lock_guard<std::mutex> hold(lock);
        balances = synced;
    }
    ASSERT_GE(balances.size(), 3u) << out;
    const long long before = balances[balances.size() - 3];
    EXPECT_EQ(balances[balances.size() - 2], before + kCoinPack);
    EXPECT_EQ(balances.back(), before + kCoinPack + kBonusPack);
    EXPECT_EQ(defaults()["totalCoins"].asInt64(), before + kCoinPack + kBonusPack);

    // The menu, then the store's waiting screen: the store dimmed beneath,
    // the white status line left in its box about (240, 160).
    const platform::Image menu = image(kMenu);
    EXPECT_TRUE(is(menu, 160, 134, 0x20, 0x60, 0xc0)) << "the Jacks or Better button, below its caption";
    const platform::Image waiting = image(kWaiting);
    EXPECT_TRUE(is(waiting, 70, 40, 0xd8 * 3 / 10, 0xec * 3 / 10, 0xf8 * 3 / 10)) << "the store's panel, dimmed";
    int line = 0;
    for (float x = 170; x < 240; x += 0.5f)
        for (float y = 152; y < 168; y += 0.5f) line += white(at(waiting, x, y));
    EXPECT_GT(line, 40) << "the status line";

    // The offer: its panel, Buy Now, and the new balance in the box from (40, 185).
    const platform::Image offer = firstShowing(kOfferFrom, kFrames, 425, 66, 0x30, 0xa0, 0x30);  // Buy Now
    EXPECT_TRUE(is(offer, 440, 150, 0x1c, 0x3a, 0x5a));
    EXPECT_TRUE(is(offer, 416, 264, 0xc0, 0x30, 0x30)) << "close";
    const std::string offered = withCommas(before + kCoinPack);
    const Glyphs drawn = balanceGlyphs(offer);
    EXPECT_EQ(drawn.count, int(offered.size())) << offered;
    EXPECT_GE(drawn.firstX, 40.0f);
    EXPECT_LE(drawn.firstX, 44.0f);

    // The coins-received pop-up over the dimmed menu: the tutorial's message
    // (this player has not played it), Play, the balance with the pack.
    const platform::Image received = firstShowing(kReceivedFrom, kFrames, 185, 66, 0x30, 0x70, 0xc0);  // Play
    EXPECT_TRUE(is(received, 440, 150, 0x1c, 0x3a, 0x5a));
    EXPECT_TRUE(is(received, 258, 203, 0xe0, 0x60, 0xa0)) << "the tutorial's message";
    EXPECT_FALSE(is(received, 425, 66, 0x30, 0xa0, 0x30)) << "no Buy Now";
    const Glyphs after = balanceGlyphs(received);
    EXPECT_EQ(after.count, int(withCommas(before + kCoinPack + kBonusPack).size()));
    EXPECT_GE(after.firstX, 40.0f);
    EXPECT_LE(after.firstX, 44.0f);
}
