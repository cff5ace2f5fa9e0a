// The not-enough-coins pop-up and the coin store with the hourly bonus in
// the host runner, screenshots decoded: at the table with too few coins New
// Hand opens the pop-up over the dimmed table, Buy Now buys "coinpack4" from
// the simulated store, its value reaches "totalCoins" and, through the sync,
// the local game server, and the bonus-pack offer follows; the store's four
// boxes, its countdown, the ready state and Collect, which pays the hourly
// coins and moves the next due time an hour on.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::Rgb;
using vqtest::at;
using vqtest::is;

// Surface pixels (top left) of a design point.
std::string tapAt(int frame, float x, float y) {
    return std::to_string(frame) + " tap " + std::to_string(int(x * 2)) + " " + std::to_string(int(640 - y * 2)) + "\n";
}

Json::Value storedDefaults(const std::string& file) {
    std::ifstream in(file);
    Json::Value doc;
    in >> doc;
    return doc;
}

double number(const Json::Value& v) { return v.isString() ? std::atof(v.asCString()) : v.asDouble(); }

// The coins of every player the local game server keeps.
std::vector<long long> serverCoins(const std::string& database) {
    std::vector<long long> coins;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT coins FROM players", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) coins.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return coins;
}

int gameDataValue(const char* id) {
    std::ifstream in(VQ_GAME_DATA);
    Json::Value doc;
    in >> doc;
    for (const Json::Value& p : doc["content"]["inAppCredits"])
        if (p["id"].asString() == id) return p["value"].asInt();
    ADD_FAILURE() << "no package " << id;
    return 0;
}

Rgb mix(int top, int below, double alpha) {
    auto part = [&](int shift) {
        return int(std::lround(((top >> shift) & 0xff) * alpha + ((below >> shift) & 0xff) * (1 - alpha)));
    };
    return {part(16), part(8), part(0)};
}

::testing::AssertionResult is(Rgb c, int rgb, int tolerance = 8) {
    return vqtest::is(c, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, tolerance);
}

// Design pixels of the rectangle [x0, x1) x [y0, y1) darker than 60 in every channel.
int inkIn(const platform::Image& image, float x0, float y0, float x1, float y1, bool dark = true) {
    int n = 0;
    for (float y = y0; y < y1; y += 0.5f)
        for (float x = x0; x < x1; x += 0.5f) {
            const Rgb c = at(image, x, y);
            n += dark ? (c.r < 60 && c.g < 60 && c.b < 60) : (c.r > 200 && c.g > 200 && c.b > 200);
        }
    return n;
}

class StoreInTheRunner : public ::testing::Test {
protected:
    vqtest::CommandOutcome run(const std::string& session, int frames, const std::string& script,
                               const std::vector<int>& shots) {
        vqtest::writeFile(dir.file("script.txt"), script);
        std::string command = "VQ_STORE_SESSION=" + session + " VELQORA_SERVER_DATA_FOLDER=" + dir.file("server") + " " +
                              VQ_RUNNER + " --headless --frames " + std::to_string(frames) + " --documents " +
                              dir.file("docs") + " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt");
        for (int f : shots) command += " --screenshot " + std::to_string(f) + ":" + shot(f);
        return vqtest::runCommand(command);
    }
    std::string shot(int frame) { return dir.file("shot" + std::to_string(frame) + ".png"); }
    platform::Image image(int frame) {
        platform::Image i;
        EXPECT_TRUE(i.initWithPngFile(shot(frame))) << frame;
        return i;
    }
    static int testLine(const std::string& out, const std::string& text) {
        int n = 0;
        for (std::size_t p = out.find("TEST: " + text + "\n"); p != std::string::npos;
             p = out.find("TEST: " + text + "\n", p + 1))
            ++n;
        return n;
    }
    vqtest::TempDir dir;
};

} // namespace

// The update a "TEST: <text> at update N" line names, or -1.
int updateOf(const std::string& out, const std::string& text) {
    const std::string line = "TEST: " + text + " at update ";
    const std::size_t p = out.find(line);
    return p == std::string::npos ? -1 : std::atoi(out.c_str() + p + line.size());
}

TEST_F(StoreInTheRunner, AtTheTableWithTooFewCoinsBuyNowCreditsCoinpack4HereAndOnTheServer) {
    // The table opens once the start-up has reached the menu (the probe
    // says when). New Hand at (432, 14); Buy Now at (325, 45). The store
    // answers on its own thread: the frames after each tap leave it ample time.
    const int newHand = 1150, popUpShot = 1300, buyNow = 1310, boughtShot = 1900;
    std::string script = tapAt(newHand, 432, 14) + tapAt(buyNow, 325, 45);
    const vqtest::CommandOutcome r = run("table", boughtShot + 50, script, {newHand - 10, popUpShot, boughtShot});
    ASSERT_EQ(r.status, 0) << r.out;
    const int opened = updateOf(r.out, "table open with 100 coins");
    ASSERT_GT(opened, 0) << r.out;
    ASSERT_LT(opened, newHand - 10) << "the table opened too late for the script";
    const int ready = updateOf(r.out, "offer ready");
    ASSERT_GT(ready, newHand) << r.out;
    ASSERT_LT(ready, popUpShot) << "the store's product answer came after the screenshot";
    const int value = gameDataValue("coinpack4");
    const int credited = updateOf(r.out, "coins " + std::to_string(100 + value));
    ASSERT_GT(credited, buyNow) << r.out;
    ASSERT_LT(credited, boughtShot) << "the purchase came after the screenshot";
    EXPECT_GT(updateOf(r.out, "not-enough-coins gone"), buyNow);

    const Json::Value saved = storedDefaults(dir.file("docs/standardUserDefaults.json"));
    EXPECT_EQ(int(number(saved["totalCoins"])), 100 + value);
    EXPECT_EQ(serverCoins(dir.file("server/players.sqlite")), std::vector<long long>{100 + value})
        << "the credit synced to the local game server";

    // The pop-up over the table dimmed to 30 %: its panel, Buy Now, the coin
    // store and close where the atlas puts them, its white words.
    const platform::Image table = image(newHand - 10), popUp = image(popUpShot), after = image(boughtShot);
    const Rgb below = at(table, 20, 300);
    EXPECT_TRUE(vqtest::is(at(popUp, 20, 300), int(std::lround(below.r * 0.3)), int(std::lround(below.g * 0.3)),
                           int(std::lround(below.b * 0.3))));
    EXPECT_TRUE(is(at(popUp, 300, 160), 0x3a2a5a));
    EXPECT_TRUE(is(at(popUp, 325, 45), 0xe0a020));
    EXPECT_TRUE(is(at(popUp, 290, 102), 0x30a050));
    EXPECT_TRUE(is(at(popUp, 372, 229), 0xc03030));
    EXPECT_TRUE(is(at(popUp, 120, 102), 0x3a2a5a)) << "ask friends is not drawn";
    EXPECT_GT(inkIn(popUp, 145, 44, 255, 64, false), 30) << "the coins";
    EXPECT_GT(inkIn(popUp, 135, 22, 255, 42, false), 30) << "the price";
    // Bought: the pop-up has gone and the bonus-pack offer's panel is where
    // it was. A part of the panel where nothing else of the offer is drawn is
    // mostly its colour: a coin of the shower may fall over a few pixels.
    int panel = 0, all = 0;
    for (float y = 130; y < 185; y += 1)
        for (float x = 250; x < 440; x += 1, ++all) panel += bool(is(at(after, x, y), 0x1c3a5a));
    EXPECT_GT(panel, all * 6 / 10) << "the bonus-pack offer";
}

TEST_F(StoreInTheRunner, TheHourlyBonusStoreCountsDownThenCollectPaysAndMovesTheBonusAnHourOn) {
    // The bonus is made due at update 200; Collect at (405, 60).
    const int waitingShot = 150, readyShot = 230, collect = 240, collectedShot = 300;
    const double start = double(std::time(nullptr));
    const vqtest::CommandOutcome r =
        run("hourly", collectedShot + 20, tapAt(collect, 405, 60), {waitingShot, readyShot, collectedShot});
    const double end = double(std::time(nullptr));
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(testLine(r.out, "store open with 2000 coins"), 1) << r.out;
    const int boxesReady = updateOf(r.out, "boxes ready");
    ASSERT_GT(boxesReady, 0) << r.out;
    ASSERT_LT(boxesReady, waitingShot) << "the store's product answer came after the screenshot";
    EXPECT_EQ(testLine(r.out, "coins 3500"), 1) << "the hourly coins, once: " << r.out;
    const Json::Value saved = storedDefaults(dir.file("docs/standardUserDefaults.json"));
    EXPECT_EQ(int(number(saved["totalCoins"])), 3500);
    const double due = number(saved["hourlyBonusResetTime"]);
    EXPECT_GE(due, std::trunc(start) + 3600);
    EXPECT_LE(due, end + 3600);

    const int boxes[] = {0x60b070, 0x6090d0, 0xb070c0, 0xd09050};
    const float lefts[] = {24, 136, 248, 360};
    const platform::Image waiting = image(waitingShot), ready = image(readyShot), collected = image(collectedShot);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(is(at(waiting, lefts[i] + 16, 150), boxes[i])) << "box " << i;
        EXPECT_GT(inkIn(waiting, lefts[i] + 10, 114, lefts[i] + 102, 128, false), 20) << "box " << i << "'s price";
        EXPECT_GT(inkIn(waiting, lefts[i] + 10, 242, lefts[i] + 102, 260), 20) << "box " << i << "'s coins";
    }
    EXPECT_GT(inkIn(waiting, 80, 48, 280, 68), 40) << "the countdown about (180, 58)";
    const Rgb half = mix(0x20a040, 0xf4e4b0, 0.5);
    EXPECT_TRUE(vqtest::is(at(waiting, 405, 60), half.r, half.g, half.b, 10)) << "Collect disabled";
    EXPECT_TRUE(is(at(ready, 405, 60), 0x20a040)) << "Collect enabled";
    EXPECT_GT(inkIn(ready, 30, 48, 330, 88), 80) << "the ready line";
    EXPECT_FALSE(is(at(collected, 20, 200), 0xf4e4b0)) << "the store has gone";
}
