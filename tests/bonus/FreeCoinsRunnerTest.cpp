// The free coins, the hourly chest and the winter promotion in the host
// runner's screenshots, over the main menu (FreeCoinsPlugin.cpp): the menu's
// Free Coins with both bonuses due, Collect paying exactly the hourly coins,
// Play opening the scratch card; the chest and the promotion over the dimmed
// menu, the chest's Collect and the promotion's Buy Now in the calls file.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

using vqtest::Rgb;
using vqtest::at;
using vqtest::is;

namespace {

// Surface pixels (top left) of the buttons the scripts touch; the menu takes
// touches from its 60th frame on.
const char* const kMenuFreeCoins = "600 468";
const char* const kCollect = "640 320";
const char* const kPlay = "320 320";
const char* const kChestCollect = "480 494";
const char* const kBuyNow = "480 520";

// Design points (y up) and colours of the art.
struct Probe {
    const char* what;
    float x, y;
    Rgb colour;
};
// The menu's More Games and Buy Coins buttons, beside the pop-ups, under
// their dimmer (0.3 of their colours).
const Probe kDimmedMenu[] = {{"the menu's More Games, dimmed", 20, 20, {0x1c, 0x21, 0x26}},
                             {"the menu's Buy Coins, dimmed", 316, 12, {0x0e, 0x30, 0x18}}};

struct GameRun {
    vqtest::CommandOutcome outcome;
    std::string calls;
};

class FreeCoinsRun : public ::testing::Test {
protected:
    GameRun run(const char* popUp, const std::string& script, const std::vector<int>& shots) {
        vqtest::writeFile(dir.file("script.txt"), script);
        std::string command = std::string("VQ_FREE_COINS_POPUP=") + popUp +
                              " VELQORA_SERVER_DATA_FOLDER=" + dir.file("server") + " " + VQ_RUNNER +
                              " --headless --frames 120 --documents " + dir.file("docs") + " --plugin " + VQ_PLUGIN +
                              " --script " + dir.file("script.txt") + " --calls " + dir.file("calls.txt");
        for (int f : shots) command += " --screenshot " + std::to_string(f) + ":" + shot(f);
        GameRun r;
        r.outcome = vqtest::runCommand(command);
        EXPECT_EQ(r.outcome.status, 0) << r.outcome.out;
        r.calls = vqtest::readFile(dir.file("calls.txt"));
        return r;
    }
    std::string shot(int frame) { return dir.file("shot" + std::to_string(frame) + ".png"); }
    platform::Image image(int frame) {
        platform::Image i;
        EXPECT_TRUE(i.initWithPngFile(shot(frame))) << frame;
        return i;
    }
    // The balance the documents folder holds at the end of the run.
    int storedCoins() {
        Json::Value doc;
        std::istringstream in(vqtest::readFile(dir.file("docs/standardUserDefaults.json")));
        Json::CharReaderBuilder b;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(b, in, &doc, &errors)) << errors;
        const Json::Value& v = doc["totalCoins"];
        return v.isString() ? std::atoi(v.asCString()) : v.asInt();
    }
    static int logged(const std::string& out, const char* what) {
        std::smatch m;
        const std::regex line(std::string("TEST: ") + what + " (-?[0-9]+)");
        return std::regex_search(out, m, line) ? std::stoi(m[1]) : -1;
    }
    static void expectProbes(const platform::Image& image, const Probe* probes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_TRUE(is(at(image, probes[i].x, probes[i].y), probes[i].colour.r, probes[i].colour.g,
                           probes[i].colour.b, 8))
                << probes[i].what;
    }
    // Whether some pixel of the design box is light (a label's ink).
    static bool inked(const platform::Image& image, float x0, float y0, float x1, float y1) {
        for (float y = y0; y <= y1; y += 0.5f)
            for (float x = x0; x <= x1; x += 0.5f) {
                const Rgb c = at(image, x, y);
                if (c.r > 170 && c.g > 170 && c.b > 170) return true;
            }
        return false;
    }

    vqtest::TempDir dir;
};

TEST_F(FreeCoinsRun, CollectFromTheMenusFreeCoinsPaysTheHourlyCoins) {
    const GameRun r = run("", std::string("70 tap ") + kMenuFreeCoins + "\n90 tap " + kCollect + "\n", {80, 100});
    const int hourly = logged(r.outcome.out, "hourly coins");
    ASSERT_GT(hourly, 0) << r.outcome.out;
    // Both bonuses due: lit buttons, each with its badge and "1".
    const platform::Image due = image(80);
    const Probe lit[] = {{"Collect, lit", 320, 190, {0xe0, 0xa0, 0x20}},
                         {"Play, lit", 160, 190, {0xc0, 0x40, 0x80}},
                         {"Collect's badge", 394, 215, {0xf0, 0x28, 0x28}},
                         {"Play's badge", 234, 215, {0xf0, 0x28, 0x28}},
                         {"the panel", 100, 60, {0x2a, 0x1e, 0x5a}}};
    expectProbes(due, lit, std::size(lit));
    expectProbes(due, kDimmedMenu, std::size(kDimmedMenu));
    EXPECT_TRUE(inked(due, 381, 202, 391, 212)) << "Collect's \"1\"";
    EXPECT_TRUE(inked(due, 221, 202, 231, 212)) << "Play's \"1\"";
    // Collected: the pop-up gone, the balance up by exactly the hourly coins.
    EXPECT_FALSE(is(at(image(100), 320, 190), 0xe0, 0xa0, 0x20, 8)) << "the pop-up is gone";
    EXPECT_EQ(storedCoins(), 10000 + hourly);
    EXPECT_EQ(r.outcome.out.find("TEST: balance " + std::to_string(10000 + 2 * hourly)), std::string::npos)
        << "paid twice";
    EXPECT_NE(r.outcome.out.find("TEST: balance " + std::to_string(10000 + hourly)), std::string::npos)
        << r.outcome.out;
}

TEST_F(FreeCoinsRun, PlayOpensTheScratchCard) {
    const GameRun r = run("", std::string("70 tap ") + kMenuFreeCoins + "\n90 tap " + kPlay + "\n", {});
    EXPECT_NE(r.outcome.out.find("TEST: scratch card opened"), std::string::npos) << r.outcome.out;
    EXPECT_EQ(r.calls.find("DNMInAppBilling.MakePurchase"), std::string::npos) << "a due card is not bought";
}

TEST_F(FreeCoinsRun, TheChestOverTheDimmedMenuPaysOnce) {
    const GameRun r = run("chest", std::string("20 tap ") + kChestCollect + "\n22 tap " + kChestCollect + "\n", {10});
    const int hourly = logged(r.outcome.out, "hourly coins");
    ASSERT_GT(hourly, 0) << r.outcome.out;
    const platform::Image chest = image(10);
    const Probe probes[] = {{"the pop-up's panel", 93, 43, {0xf0, 0xe6, 0xc8}},
                            {"the chest", 193, 113, {0xa0, 0x60, 0x20}}};
    expectProbes(chest, probes, std::size(probes));
    expectProbes(chest, kDimmedMenu, std::size(kDimmedMenu));
    EXPECT_EQ(storedCoins(), 10000 + hourly);
    EXPECT_NE(r.calls.find("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining\t3600"),
              std::string::npos)
        << r.calls;
}

TEST_F(FreeCoinsRun, TheWinterPromotionOverTheDimmedMenuLogsBuyNow) {
    const GameRun r = run("winter", std::string("20 tap ") + kBuyNow + "\n", {10, 40});
    const platform::Image promo = image(10);
    const Probe probes[] = {{"the promotion's picture", 43, 23, {0x1c, 0x4a, 0x7a}},
                            {"Close", 408, 270, {0xc0, 0x30, 0x30}},
                            {"Buy Now", 182, 42, {0x30, 0xa0, 0x30}}};
    expectProbes(promo, probes, std::size(probes));
    expectProbes(promo, kDimmedMenu, std::size(kDimmedMenu));
    // "buy_coins_tap" as the packaged "Events" row names it, once.
    const std::string event = "GoogleAnalyticsManager.LogEvent\tmenu\tbuy_coins\ttap\t\t1\t0\n";
    const std::size_t first = r.calls.find(event);
    EXPECT_NE(first, std::string::npos) << r.calls;
    EXPECT_EQ(r.calls.find(event, first + 1), std::string::npos) << "logged twice";
    EXPECT_EQ(r.calls.find("DNMInAppBilling.MakePurchase"), std::string::npos) << "Buy Now buys nothing";
    EXPECT_FALSE(is(at(image(40), 43, 23), 0x1c, 0x4a, 0x7a, 8)) << "the promotion is gone";
}

} // namespace
