// The speech table: loading it from a JSON file, and keeping the table it
// holds when a file cannot be read or is not JSON.
#include "DNMEngine/display/DNMSpeechManager.h"
#include "platform/Dictionary.h"
#include "platform/String.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

using dunmere::DNMSpeechManager;

namespace {

// The text under the key of the table, "" when there is none.
std::string entry(const char* key) {
    // A missing table, a missing key and a value of another type all come back as "", the same as
    // an entry stored empty, so a check against "" cannot tell these apart.
    auto* table = dynamic_cast<platform::Dictionary*>(DNMSpeechManager::GetInstance()->GetSpeechData());
    if (!table) return "";
    auto* value = dynamic_cast<platform::String*>(table->objectForKey(key));
    return value ? value->getString() : "";
}

struct Load {
    bool result;
    std::string log;
};

// The base is a path without its extension. Both streams are captured and both captures must be
// ended here, since gtest allows one capture per stream at a time. What goes to stdout is dropped,
// and only stderr reaches the log.
Load load(const std::string& base) {
    platform::String* name = platform::String::create(base);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool result = DNMSpeechManager::GetInstance()->LoadSpeechDataFromJSON(name);
    testing::internal::GetCapturedStdout();
    return {result, testing::internal::GetCapturedStderr()};
}

} // namespace

TEST(SpeechManager, StartsEmptyLoadsATableAndKeepsItWhenALoadFails) {
    // The manager is one shared instance, so the empty table can be seen only before the first
    // load in this process. That is why this check comes first.
    auto* empty = dynamic_cast<platform::Dictionary*>(DNMSpeechManager::GetInstance()->GetSpeechData());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count(), 0u);

    vqtest::TempDir dir;
    vqtest::writeFile(dir.file("Speech.json"), R"({"greeting": "Deal me in", "win": "12"})");
    const Load good = load(dir.file("Speech"));
    EXPECT_TRUE(good.result);
    EXPECT_NE(good.log.find("[DNM]Load speech data, filename = " + dir.file("Speech")), std::string::npos);
    EXPECT_EQ(good.log.find("Not loaded"), std::string::npos) << good.log;
    EXPECT_EQ(entry("greeting"), "Deal me in");
    EXPECT_EQ(entry("win"), "12");

    struct Case {
        const char* what;
        const char* base;  // the name loaded
        const char* file;  // the file written, if any
        const char* text;
    } const cases[] = {
        {"a missing file", "Absent", nullptr, nullptr},
        {"an empty file", "Empty", "Empty.json", ""},
        {"text that is not JSON", "Broken", "Broken.json", "{\"greeting\": "},
        {"a name given with its extension", "Plain.json", "Plain.json", "{}"},  // looked for as Plain.json.json
    };
    // The rounds share the manager and the table loaded above. The last case holds valid JSON, so
    // its name is what makes it fail, and had the "{}" been taken, the greeting would be gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) vqtest::writeFile(dir.file(c.file), c.text);
        const Load failed = load(dir.file(c.base));
        EXPECT_FALSE(failed.result);
        EXPECT_NE(failed.log.find("Speech data JSON : " + dir.file(c.base) + " Not loaded....."), std::string::npos)
            << failed.log;
        EXPECT_EQ(entry("greeting"), "Deal me in");
    }

    vqtest::writeFile(dir.file("Other.json"), R"({"greeting": "Hold 'em"})");
    EXPECT_TRUE(load(dir.file("Other")).result);
    EXPECT_EQ(entry("greeting"), "Hold 'em");
    // The second table has no "win", and the old "12" is gone too: a successful load replaces the
    // table and does not merge into it.
    EXPECT_EQ(entry("win"), "");
}
