#pragma once

// Where a player's e-mail address has gone: the files of a folder that hold
// it, and the rule that only the user defaults may, once, as the value of
// "PrizeSDKUserEmailID".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Each regular file below the folder that holds the text: its name and contents.
inline std::vector<std::pair<std::string, std::string>> filesHolding(const std::filesystem::path& dir,
                                                                     const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        if (contents.str().find(text) != std::string::npos) out.emplace_back(entry.path().filename(), contents.str());
    }
    return out;
}

// Checks that the folder holds the address somewhere, and only in user-defaults
// files, once each, as the value of its key.
inline void expectAddressOnlyUnderItsKey(const std::filesystem::path& dir, const std::string& address) {
    const auto holders = filesHolding(dir, address);
    for (const auto& [name, contents] : holders) {
        EXPECT_EQ(name.rfind("standardUserDefaults.json", 0), 0u) << name;
        const std::size_t at = contents.find(address);
        EXPECT_EQ(contents.find(address, at + 1), std::string::npos) << "once in " << name;
        const std::string key = "\"PrizeSDKUserEmailID\":\"";
        const std::size_t k = contents.rfind(key, at);
        ASSERT_NE(k, std::string::npos) << contents;
        EXPECT_EQ(k + key.size(), at) << "the value of its key: " << contents.substr(k, at - k);
    }
    EXPECT_FALSE(holders.empty()) << "the registration is stored";
}

} // namespace vqtest
