#pragma once

// What the table's runner tests share: the design places of the first-time
// question, the menu's games and the table's buttons and cards; the pay
// rows the runner's server serves; and readings of a run's log.
#include "ProbedRun.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace vqtest {

// Design places: the first-time question's Yes (180, 95) and No (300, 95);
// the menu's Jacks or Better (160, 158) and Jokers Wild (320, 158); the
// table's New Hand (432, 14), Bet One (282, 14), Bet Max (352, 14), Main Menu
// (43, 14), card i's face centred at (i * 86 + 67, 135); (240, 45), Awesome
// on an achievement announcement and bare wood on the table.
const float kYesX = 180, kNoX = 300, kAnswerY = 95, kJacksX = 160, kJokersX = 320, kGameY = 158;
const float kNewHandX = 432, kBetOneX = 282, kBetMaxX = 352, kMainMenuX = 43, kButtonY = 14, kAwesomeX = 240,
            kAwesomeY = 45;
inline float cardX(int i) { return float(i * 86 + 67); }

// The variants' pay-table sheets, and each hand key's row.
struct Variant {
    const char* prefix;  // of the logged hand names
    const char* sheet;
    int ante;
    const char* lowestRow;  // the bet of a column is what it pays
    std::map<std::string, std::string> rows;
};
inline const Variant kJacks{"jacksOrbetter_", "payTableJacksOrBetter", 500, "Jacks or Better",
                     {{"one_pair", "Jacks or Better"}, {"two_pair", "Two Pair"}, {"three_of_a_kind", "Three of a Kind"},
                      {"striaght", "Straight"}, {"flush", "Flush"}, {"full_house", "Full House"},
                      {"four_of_a_kind", "Four of a Kind"}, {"straight_flush", "Straight Flush"},
                      {"royal_flush", "Royal Flush"}}};
inline const Variant kJokers{"JockersWild_", "payTableJokersWild", 1000, "Three of a Kind",
                      {{"three_of_a_kind", "Three of a Kind"}, {"striaght", "Straight"}, {"flush", "Flush"},
                       {"full_house", "Full House"}, {"four_of_a_kind", "Four of a Kind"},
                       {"straight_flush", "Straight Flush"}, {"five_of_a_kind", "Five of a Kind"},
                       {"wild_royal_flush", "Wild Royal Flush"}, {"four_jokers", "Four Jokers"},
                       {"royal_flush", "Royal Flush"}}};
inline const char* const kColumns[] = {"one", "two", "three", "four", "five"};

// The game data the runner's server serves: the packaged file with every
// pay-table value moved by its column and row, so that a table paying the
// packaged rows is told apart.
class ServedRows {
public:
    explicit ServedRows(const std::string& serverFolder) {
        std::ifstream in(VQ_GAME_DATA);
        in >> doc_;
        for (const Variant* v : {&kJacks, &kJokers}) {
            Json::Value& sheet = doc_["content"][v->sheet];
            for (Json::ArrayIndex r = 0; r < sheet.size(); ++r)
                for (int c = 0; c < 5; ++c) sheet[r][kColumns[c]] = sheet[r][kColumns[c]].asInt() + 10 * (c + 1) + int(r);
        }
        std::filesystem::create_directories(serverFolder);
        std::ofstream(serverFolder + "/GameData.json") << doc_;
    }
    // What a hand key pays at a column; 0 for a key of no row.
    int payout(const Variant& v, const std::string& key, int column) const {
        auto row = v.rows.find(key);
        return row == v.rows.end() ? 0 : rowValue(v, row->second, column);
    }
    int bet(const Variant& v, int column) const { return rowValue(v, v.lowestRow, column); }

private:
    int rowValue(const Variant& v, const std::string& name, int column) const {
        for (const Json::Value& row : doc_["content"][v.sheet])
            if (row["anteAmount"].asInt() == v.ante && row["name"].asString() == name) return row[kColumns[column]].asInt();
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    Json::Value doc_;
};

inline int storedCoins(const vqtest::ProbedRun& run) {
    Json::Value doc;
    Json::Reader().parse(run.defaultsText(), doc);
    return doc["totalCoins"].asInt();
}

// The hands the log names ("Current Hand Name <name> "), in order.
inline std::vector<std::string> loggedHands(const std::string& out) {
    std::vector<std::string> hands;
    const std::string marker = "Current Hand Name ";
    for (std::size_t p = out.find(marker); p != std::string::npos; p = out.find(marker, p + 1)) {
        const std::size_t start = p + marker.size();
        hands.push_back(out.substr(start, out.find_first_of(" \n", start) - start));
    }
    return hands;
}

// The probe's frame of a line that holds `what`; -1 when there is none.
inline long frameOf(const vqtest::ProbedRun& run, const std::string& what) {
    const std::vector<std::string> lines = run.probeLines(what);
    long frame = -1;
    if (!lines.empty()) std::sscanf(lines[0].c_str(), "frame %ld", &frame);
    return frame;
}

// The cards of the probe's hand line for a state ("202", "203") at or after a frame.
inline std::vector<int> cardsAt(const vqtest::ProbedRun& run, const char* state, long from) {
    for (const std::string& line : run.probeLines(std::string(" hand ") + state + " cards")) {
        long frame = 0;
        int c[5];
        if (std::sscanf(line.c_str(), "frame %ld hand %*d cards %d %d %d %d %d", &frame, &c[0], &c[1], &c[2], &c[3],
                        &c[4]) == 6 &&
            frame >= from)
            return {c[0], c[1], c[2], c[3], c[4]};
    }
    return {};
}

} // namespace vqtest
