// Hands played on the poker table in the host runner: New Hand, a hold, the
// draw, Bet One, Bet Max; screenshots at the deal, the hold and the result
// decoded; the coins after the run equal those before plus the payouts
// minus the bets, computed here from the packaged pay rows, the columns
// played and the hands the log names.
#include "Command.h"
#include "DesignPixels.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::Rgb;
using vqtest::at;

bool looksLike(Rgb c, int r, int g, int b, int tolerance = 30) { return vqtest::near(c, r, g, b, tolerance); }

// Surface pixels (top left) of a design point.
std::string tapAt(int frame, float x, float y) {
    return std::to_string(frame) + " tap " + std::to_string(int(x * 2)) + " " + std::to_string(int(640 - y * 2)) + "\n";
}

// The payout of a Jacks or Better hand key at a column, from the packaged rows (ante 500).
int payout(const std::string& key, int column) {
    static const std::map<std::string, std::string> rowName = {
        {"one_pair", "Jacks or Better"}, {"two_pair", "Two Pair"},       {"three_of_a_kind", "Three of a Kind"},
        {"striaght", "Straight"},       {"flush", "Flush"},             {"full_house", "Full House"},
        {"four_of_a_kind", "Four of a Kind"}, {"straight_flush", "Straight Flush"}, {"royal_flush", "Royal Flush"}};
    auto name = rowName.find(key);
    if (name == rowName.end()) return 0;
    std::ifstream in(VQ_GAME_DATA);
    Json::Value doc;
    in >> doc;
    static const char* const columns[] = {"one", "two", "three", "four", "five"};
    for (const Json::Value& row : doc["content"]["payTableJacksOrBetter"])
        if (row["anteAmount"].asInt() == 500 && row["name"].asString() == name->second)
            return row[columns[column]].asInt();
    ADD_FAILURE() << "no row " << name->second;
    return 0;
}

int storedCoins(const std::string& file) {
    std::ifstream in(file);
    Json::Value doc;
    in >> doc;
    return doc["totalCoins"].asInt();
}

} // namespace

TEST(TableInTheRunner, HandsPayWhatTheirRowsSayAndShowInScreenshots) {
    vqtest::TempDir dir;
    // Design places: New Hand (392, 0) 80 x 28, Bet One (250, 0), Bet Max
    // (320, 0), card i's face centred at (i * 60 + 67, 135).
    const float newHandX = 432, buttonY = 14, betOneX = 282, betMaxX = 352;
    std::string script;
    script += tapAt(20, newHandX, buttonY);   // deal at column 0
    script += tapAt(40, 127, 150);            // hold the second card
    script += tapAt(60, newHandX, buttonY);   // draw
    script += tapAt(200, 240, 150);           // the felt: the banner, if any, stops
    script += tapAt(210, betOneX, buttonY);   // column 1
    script += tapAt(220, newHandX, buttonY);  // deal
    script += tapAt(240, newHandX, buttonY);  // draw
    script += tapAt(400, 240, 150);
    script += tapAt(410, betMaxX, buttonY);   // column 4, and it deals
    script += tapAt(430, newHandX, buttonY);  // draw
    vqtest::writeFile(dir.file("script.txt"), script);
    std::string command = std::string(VQ_RUNNER) + " --headless --frames 600 --documents " + dir.file("docs") +
                          " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt");
    for (const char* frame : {"30", "50", "90"}) command += std::string(" --screenshot ") + frame + ":" + dir.file(frame) + ".png";
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_NE(r.out.find("TEST: table open with 100000 coins"), std::string::npos) << r.out;

    // The hands the log names, in order, with the columns played.
    std::vector<std::string> hands;
    const std::string marker = "Current Hand Name jacksOrbetter_";
    for (std::size_t p = r.out.find(marker); p != std::string::npos; p = r.out.find(marker, p + 1)) {
        const std::size_t start = p + marker.size();
        hands.push_back(r.out.substr(start, r.out.find_first_of(" \n", start) - start));
    }
    ASSERT_EQ(hands.size(), 3u) << r.out;
    const int columns[] = {0, 1, 4};
    long expected = 100000;
    for (std::size_t i = 0; i < hands.size(); ++i)
        expected += payout(hands[i], columns[i]) - payout("one_pair", columns[i]);
    EXPECT_EQ(storedCoins(dir.file("docs/standardUserDefaults.json")), expected)
        << hands[0] << " " << hands[1] << " " << hands[2];

    auto shot = [&](const char* frame) {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(dir.file(std::string(frame) + ".png"))) << frame;
        return image;
    };
    // Faces: a point away from the glyphs (and markers away from their
    // names, which the placeholder boxes carry); the back is #3050a0.
    const platform::Image dealt = shot("30");
    int faces = 0;
    for (int i = 0; i < 5; ++i)
        if (!looksLike(at(dealt, float(i * 60 + 67), 160), 0x30, 0x50, 0xa0)) ++faces;
    EXPECT_EQ(faces, 5) << "all five cards face up at the deal";
    EXPECT_TRUE(looksLike(at(dealt, 432, 14), 0x10, 0xa0, 0xc0)) << "the Deal picture where New Hand was";

    const platform::Image held = shot("50");
    EXPECT_TRUE(looksLike(at(held, 107, 117), 0xf0, 0xe0, 0x20)) << "the second card's held marker";
    EXPECT_FALSE(looksLike(at(held, 167, 117), 0xf0, 0xe0, 0x20)) << "the third card is not held";

    const platform::Image result = shot("90");
    EXPECT_TRUE(looksLike(at(result, 432, 14), 0xc0, 0x8a, 0x10)) << "New Hand again";
    EXPECT_TRUE(looksLike(at(result, 107, 117), 0xf0, 0xe0, 0x20) == false) << "no held marker after the draw";
    // A paying first hand lights its row (glow #c02020); a losing one none.
    const bool paid = payout(hands[0], 0) > 0;
    int glowing = 0;
    for (int row = 0; row < 9; ++row) {
        int lit = 0;  // the row's labels cover some of it
        for (int x = 40; x < 460; x += 10)
            if (looksLike(at(result, float(x), 196 + 6 + 13 * float(row)), 0xc0, 0x20, 0x20, 60)) ++lit;
        if (lit > 10) ++glowing;
    }
    EXPECT_EQ(glowing, paid ? 1 : 0) << hands[0];
    std::printf("hands: %s at 1, %s at 2, %s at 5 coins\n", hands[0].c_str(), hands[1].c_str(), hands[2].c_str());
}

TEST(TableInTheRunner, ANewPlayersTutorialDealsItsFixedHandAndKeepsNoRecord) {
    vqtest::TempDir dir;
    const float newHandX = 432, buttonY = 14;
    std::string script;
    script += tapAt(20, newHandX, buttonY);  // step 1: the deal
    script += tapAt(40, 67, 150);            // step 2: the first card
    script += tapAt(60, 247, 150);           // step 3: the fourth card
    script += tapAt(80, newHandX, buttonY);  // step 4: the draw
    vqtest::writeFile(dir.file("script.txt"), script);
    const std::string command = "VQ_TABLE_TUTORIAL=1 " + std::string(VQ_RUNNER) + " --headless --frames 120 --documents " +
                                dir.file("docs") + " --plugin " + VQ_PLUGIN + " --script " + dir.file("script.txt") +
                                " --screenshot 58:" + dir.file("dealt.png");
    const vqtest::CommandOutcome r = vqtest::runCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Current Hand Name jacksOrbetter_four_of_a_kind "), std::string::npos) << r.out;
    const std::string defaults = vqtest::readFile(dir.file("docs/standardUserDefaults.json"));
    EXPECT_EQ(storedCoins(dir.file("docs/standardUserDefaults.json")),
              100000 - payout("one_pair", 0) + payout("four_of_a_kind", 0));
    EXPECT_EQ(defaults.find("\"bestHandData\""), std::string::npos) << "no record";
    EXPECT_NE(defaults.find("\"isTutorialCompleted\":false"), std::string::npos) << "the menu's Free Coins ends it";
    // Dealt: ace of clubs, jack of diamonds, three of hearts, ace of spades,
    // two of clubs. After the first card's tap the overlay dims all but the
    // fourth card, which the third step points at, and the first (dimmed:
    // 0.3 of the face's colour).
    platform::Image dealt;
    ASSERT_TRUE(dealt.initWithPngFile(dir.file("dealt.png")));
    const Rgb faces[] = {{0xe8, 0xe8, 0xe8}, {0xf0, 0xd0, 0xd0}, {0xf0, 0xc0, 0xc0}, {0xd8, 0xd8, 0xe8}, {0xe8, 0xe8, 0xe8}};
    for (int i = 0; i < 5; ++i) {
        const Rgb got = at(dealt, float(i * 60 + 67), 160);
        const float k = i == 0 || i == 3 ? 1.0f : 0.3f;
        EXPECT_TRUE(looksLike(got, int(faces[i].r * k), int(faces[i].g * k), int(faces[i].b * k), 20))
            << "card " << i << ": " << got.r << ", " << got.g << ", " << got.b;
    }
}
