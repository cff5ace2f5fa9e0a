// Settings of the wrong type or out of range are refused with one log line
// naming the setting, where it came from and what is wrong; the default applies.
#include "platform/FileUtils.h"
#include "platform/Settings.h"

#include "TempDir.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using platform::Settings;

namespace {

// A package holding only this settings.json, in use until the fixture goes.
class SettingsTest : public ::testing::Test {
protected:
    // The path goes back before the reload, the same order as in useFile, so whatever Settings
    // reads next comes from the package in use before the test and not from an archive in dir_.
    void TearDown() override {
        platform::FileUtils::setPackagePath(saved_);
        Settings::reload();
    }
    void useFile(const std::string& json) {
        // The counter goes up before use, so successive calls write p1.zip, p2.zip and so on. A
        // test that loops over cases gets a new archive path each time and never rewrites the one
        // in use.
        const std::string path = dir_.file("p" + std::to_string(++count_) + ".zip");
        vqtest::ZipFixture().add("assets/settings.json", json).write(path);
        platform::FileUtils::setPackagePath(path);
        Settings::reload();
    }
    // What the read logged.
    static std::string logOf(const std::function<void()>& read) {
        ::testing::internal::CaptureStderr();
        // Only what the callback itself writes to stderr is returned, so set-up such as useFile
        // belongs outside it. Captures cannot be nested: gtest allows one stderr capture at a
        // time.
        read();
        return ::testing::internal::GetCapturedStderr();
    }

    vqtest::TempDir dir_;
    int count_ = 0;
    // Read while the fixture is constructed, before a test body can call useFile, so it holds the
    // path from outside the test.
    std::string saved_ = platform::FileUtils::packagePath();
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST_F(SettingsTest, FileValuesOfTheWrongKindAreRefused) {
    struct Case {
        const char* json;  // the value of "v" in settings.json
        // Each getter's result is turned into text so that one table serves them all; a bool
        // becomes "0" or "1".
        std::function<std::string()> read;
        // Defaults are chosen to differ from what the opposite outcome would give: false is read
        // with the default true and must yield "0", while the refused 1 is read with the default
        // false and must also yield "0".
        std::string expected;
        const char* fault;  // in the log line; nullptr: no line
    } cases[] = {
        {"42", [] { return Settings::getString("v", "dflt"); }, "dflt", "is a whole number, not text"},
        {"true", [] { return Settings::getString("v", "dflt"); }, "dflt", "is a boolean, not text"},
        {"[\"x\"]", [] { return Settings::getString("v", "dflt"); }, "dflt", "is null, an array or an object"},
        {"\"42\"", [] { return Settings::getString("v", "dflt"); }, "42", nullptr},
        {"\"007\"", [] { return Settings::getString("v"); }, "007", nullptr},
        {"\"1e5\"", [] { return Settings::getString("v"); }, "1e5", nullptr},
        {"\"-0\"", [] { return Settings::getString("v"); }, "-0", nullptr},
        {"42", [] { return std::to_string(Settings::getInt("v", 7)); }, "42", nullptr},
        {"\"abc\"", [] { return std::to_string(Settings::getInt("v", 7)); }, "7", "is text that is not a whole number"},
        {"2.5", [] { return std::to_string(Settings::getInt("v", 7)); }, "7", "is a number with a fraction"},
        {"1e300", [] { return std::to_string(Settings::getInt("v", 7)); }, "7", "is a number with a fraction"},
        {"18446744073709551615", [] { return std::to_string(Settings::getInt("v", 7)); }, "7", "too large"},
        {"true", [] { return std::to_string(Settings::getInt("v", 7)); }, "7", "is a boolean, not a whole number"},
        {"false", [] { return std::to_string(Settings::getBool("v", true)); }, "0", nullptr},
        {"1", [] { return std::to_string(Settings::getBool("v", false)); }, "0", "is a whole number, not a boolean"},
        {"\"maybe\"", [] { return std::to_string(Settings::getBool("v", true)); }, "1", "not true or false"},
        {"\"on\"", [] { return std::to_string(Settings::getBool("v", false)); }, "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The value is pasted in as raw JSON, so the quotes in the table decide its type: 42 gives
        // {"v": 42, "other": 1}, a number, and "42" in quotes gives a string.
        useFile(std::string("{\"v\": ") + c.json + ", \"other\": 1}");
        std::string got;
        const std::string log = logOf([&] { got = c.read(); });
        EXPECT_EQ(got, c.expected);
        if (c.fault) {
            EXPECT_TRUE(has(log, "\"v\" in settings.json")) << log;
            EXPECT_TRUE(has(log, c.fault)) << log;
            EXPECT_TRUE(has(log, "the default")) << log;
            // Said once, not at every read.
            EXPECT_EQ(logOf([&] { c.read(); }), "");
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// The limits are tried on both sides: 1 and 3600 are taken, 0 and 3601 are refused. 4294967298 is
// 2^32 + 2, which would pass as 2 if cut to 32 bits, and 99999999999999999999 does not fit in 64
// bits either.
TEST_F(SettingsTest, TimeOutsAreWholeSecondsInRange) {
    struct Case {
        const char* value;
        long expected;
        bool logged;
    } cases[] = {
        {"1", 1, false},           {"3600", 3600, false}, {"90", 90, false},
        {"4294967298", 30, true},  {"3601", 30, true},    {"0", 30, true},
        {"-1", 30, true},          {"2.5", 30, true},     {"abc", 30, true},
        {"12abc", 30, true},       {"0x10", 30, true},    {"99999999999999999999", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        useFile(std::string("{\"t\": ") + c.value + "}");  // not all are JSON: those are set below
        ::setenv("VELQORA_T", c.value, 1);
        // Zero is outside the accepted range and is not the default, so a read that never assigned
        // it would fail the comparison below.
        long got = 0;
        const std::string log = logOf([&] { got = Settings::getSeconds("t", 30); });
        ::unsetenv("VELQORA_T");
        EXPECT_EQ(got, c.expected);
        // The value is in both the file and the environment; the line must name the variable,
        // which shows that the environment was the source. The log is searched rather than
        // compared whole, since for a value such as 12abc the file is not valid JSON.
        EXPECT_EQ(has(log, "\"t\" from VELQORA_T"), c.logged) << log;
        if (c.logged) {
            EXPECT_TRUE(has(log, "from 1 to 3600")) << log;
            EXPECT_TRUE(has(log, "the default (30) applies")) << log;
        }
    }
    // A JSON number that wraps in 32 bits is refused, not taken as 2.
    useFile("{\"requestTimeout\": 4294967298}");
    long got = 0;
    const std::string log = logOf([&] { got = Settings::getSeconds("requestTimeout", 90); });
    EXPECT_EQ(got, 90);
    EXPECT_TRUE(has(log, "\"requestTimeout\" in settings.json is 4294967298")) << log;
}

TEST_F(SettingsTest, TheServerAddressIsAnHttpOrHttpsUrlWithAHost) {
    struct Case {
        const char* url;
        bool taken;
    } cases[] = {
        {"http://127.0.0.1:8580/rpc/", true},
        {"https://games.example.invalid/rpc/", true},
        {"HTTPS://games.example.invalid", true},
        {"http://[::1]:8580/rpc/", true},
        {"http://user@host/rpc/", true},
        {"file:///etc/passwd", false},
        {"ftp://host/rpc/", false},
        {"httpx://host/", false},
        {"http://", false},
        {"http:///rpc/", false},
        {"http://:8580/rpc/", false},
        {"https://user@:443/", false},
        {"http://host:80x/", false},
        {"http://[]/", false},
        {"http://ho st/", false},
        {"127.0.0.1:8580/rpc/", false},
        {"42", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The predicate and the getter are checked against the same expectation, so they cannot
        // drift apart: an address one accepts and the other refuses fails here.
        EXPECT_EQ(Settings::isWebAddress(c.url), c.taken);
        Settings::set("serverUrl", c.url);
        std::string got;
        const std::string log = logOf([&] { got = Settings::getUrl("serverUrl"); });
        // No default is passed to getUrl, so a refused address comes back as the empty string.
        EXPECT_EQ(got, c.taken ? c.url : "");
        EXPECT_EQ(has(log, "\"serverUrl\" set by the program"), !c.taken) << log;
        // The empty address is skipped because an empty string is found in any text, which would
        // make the check below fail whatever was logged.
        if (*c.url) {
            EXPECT_FALSE(has(log, c.url)) << "the text itself is not logged: " << log;
        }
    }
    // A value set by the program wins over the file, so it has to go before the 42 in
    // settings.json can be seen.
    Settings::unset("serverUrl");
    useFile("{\"serverUrl\": 42}");
    // Starts as a non-empty marker, so the empty result below must have come from getUrl.
    std::string got = "unset";
    const std::string log = logOf([&] { got = Settings::getUrl("serverUrl"); });
    EXPECT_EQ(got, "");
    EXPECT_TRUE(has(log, "\"serverUrl\" in settings.json is a whole number, not an http or https address")) << log;
}

TEST_F(SettingsTest, ABrokenFileNamesItselfAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{\"serverUrl\": \"http://127.0.0.1/rpc/\",, }", "is not valid JSON: * Line 1"},
        {"{\"serverUrl\" \"http://127.0.0.1/rpc/\"}", "is not valid JSON"},
        {"", "is not valid JSON"},
        {"[\"http://127.0.0.1/rpc/\"]", "holds an array, not an object"},
        {"\"http://127.0.0.1/rpc/\"", "holds a single value, not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        useFile(c.text);
        std::string url = "unset";
        // useFile has already reloaded outside the capture, so the complaint about the file is
        // expected at the first read after a reload, not during the reload itself.
        const std::string log = logOf([&] { url = Settings::getUrl("serverUrl"); });
        EXPECT_EQ(url, "");
        EXPECT_TRUE(has(log, "settings.json (assets/settings.json in " + platform::FileUtils::packagePath() + ")"))
            << log;
        EXPECT_TRUE(has(log, c.fault)) << log;
        EXPECT_TRUE(has(log, "built-in defaults apply")) << log;
        // The address stands in each non-empty text of the table, so this shows that the message
        // describes the fault without quoting the file's contents.
        EXPECT_FALSE(has(log, "127.0.0.1")) << log;
    }
}

// Precedence is built up one layer at a time: the file says false, the variable says true and
// wins, then set() says off and wins over both. The names show the mapping: logBodies is looked up
// as VELQORA_LOG_BODIES, with an underscore before each inner capital.
TEST_F(SettingsTest, OverridesAreTextAndTheEnvironmentComesBeforeTheFile) {
    useFile("{\"logBodies\": false, \"requestTimeout\": 90}");
    ::setenv("VELQORA_LOG_BODIES", "true", 1);
    EXPECT_TRUE(Settings::getBool("logBodies"));
    Settings::set("logBodies", "off");
    // The default is true and the variable is still true, so false can only come from the text
    // "off" or from the file beneath it.
    EXPECT_FALSE(Settings::getBool("logBodies", true));
    ::unsetenv("VELQORA_LOG_BODIES");
    ::setenv("VELQORA_REQUEST_TIMEOUT", "", 1);  // empty: the default, silently
    // The result is 5 and not the file's 90: an empty variable still hides the file's value, and
    // the caller's default applies.
    EXPECT_EQ(logOf([] { EXPECT_EQ(Settings::getSeconds("requestTimeout", 5), 5); }), "");
    ::unsetenv("VELQORA_REQUEST_TIMEOUT");
}
