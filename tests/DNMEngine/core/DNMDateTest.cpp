/*
 * Checks a date class against known instants, with the process time zone set by the tests so that
 * local fields come out the same on any machine. The fixture puts the zone back to UTC around each
 * test, and its pool holds the dates the factories return. A test that needs another zone sets it
 * before building its dates, so that construction and reading happen under the same zone. The rest
 * covers how settable fields stand apart from the stored time, the span between two dates, and
 * text output.
 */
#include "DNMEngine/core/DNMDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using dunmere::DNMDate;

namespace {

// Dates are read in a zone set per test, by its POSIX form (no zone files needed).
class DNMDateTest : public testing::Test {
protected:
    void SetUp() override { useZone("UTC0"); }
    void TearDown() override { useZone("UTC0"); }
    // TZ belongs to the whole process, and tzset makes the C library read it again. Without the
    // reset in TearDown, a zone set here would carry over into later tests.
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // Destroyed with the fixture, after TearDown, so autoreleased dates stay valid through the
    // test body.
    platform::ScopedAutoreleasePool pool_;
};

} // namespace

TEST_F(DNMDateTest, EpochInUtc) {
    DNMDate d(0);
    EXPECT_EQ(d.getTime(), 0);
    EXPECT_EQ(d.getYear(), 1970);
    EXPECT_EQ(d.getMonth(), 1);
    EXPECT_EQ(d.getDay(), 1);
    EXPECT_EQ(d.getHour(), 0);
    EXPECT_EQ(d.getMinute(), 0);
    EXPECT_EQ(d.getSeconds(), 0);
    EXPECT_EQ(d.getWeekDay(), 4);  // Thursday
    EXPECT_EQ(d.getYearDay(), 0);
    EXPECT_EQ(d.getOffsetGMT(), 0);
}

TEST_F(DNMDateTest, FieldsFollowTheLocalZone) {
    useZone("XST-2");  // two hours east of UTC
    DNMDate d(1700000000);  // 2023-11-14 22:13:20 UTC
    // POSIX zone strings count hours west of UTC, so the -2 above is an offset of +7200 seconds.
    EXPECT_EQ(d.getOffsetGMT(), 7200);
    EXPECT_EQ(d.getYear(), 2023);
    EXPECT_EQ(d.getMonth(), 11);
    EXPECT_EQ(d.getDay(), 15);
    EXPECT_EQ(d.getHour(), 0);
    EXPECT_EQ(d.getMinute(), 13);
    EXPECT_EQ(d.getSeconds(), 20);
    EXPECT_EQ(d.getWeekDay(), 3);
    // Counted from 0 on January 1: 304 days up to the end of October plus 14 gives 318 for
    // November 15, one day on from the UTC date.
    EXPECT_EQ(d.getYearDay(), 318);
    EXPECT_EQ(d.getTimeInfo().tm_hour, 0);
}

TEST_F(DNMDateTest, FactoriesAndEquality) {
    // Retried in the rare case the clock ticks between the two reads.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::time_t before = std::time(nullptr);
        DNMDate* later = DNMDate::dateWithTimeIntervalSinceNow(3600);
        DNMDate* same = DNMDate::dateWithTimeIntervalSince1970(static_cast<long>(std::time(nullptr)) + 3600);
        if (std::time(nullptr) != before) continue;
        EXPECT_TRUE(later->isEqualToDate(same));
        EXPECT_EQ(DNMDate::date()->getTime(), static_cast<long>(before));
        break;
    }
    DNMDate* d = DNMDate::dateWithTimeIntervalSince1970(100);
    EXPECT_EQ(d->retainCount(), 1u);  // the pool's reference only
    EXPECT_FALSE(d->isEqualToDate(DNMDate::dateWithTimeIntervalSince1970(101)));
    EXPECT_FALSE(d->isEqualToDate(nullptr));
}

TEST_F(DNMDateTest, SettersOnlyStore) {
    DNMDate d(1000);
    DNMDate twin(1000);
    d.setYear(1999);
    d.setHour(23);
    d.setOffsetGMT(-3600);
    EXPECT_EQ(d.getYear(), 1999);
    EXPECT_EQ(d.getHour(), 23);
    // The setters leave the time at 1000, and the untouched twin still compares equal although its
    // year, hour and offset now differ.
    EXPECT_EQ(d.getTime(), 1000);
    EXPECT_TRUE(d.isEqualToDate(&twin));
    // tm_year counts from 1900: 70 is still 1970 despite setYear, and the 100 stored below is
    // 2000.
    EXPECT_EQ(d.getTimeInfo().tm_year, 70);

    std::tm info{};
    info.tm_year = 100;
    d.setTimeInfo(info);
    EXPECT_EQ(d.stringWithFormat("%Y"), "2000");  // formatting reads the record
    EXPECT_EQ(d.getYear(), 1999);
}

TEST_F(DNMDateTest, DifferenceReadsAsTheSpan) {
    struct Case {
        const char* zone;
        long span;
        int hour, minute, seconds;
    };
    const Case cases[] = {
        {"UTC0", 90, 0, 1, 30},
        {"UTC0", 3 * 3600 + 5, 3, 0, 5},
        {"XST-2", 90, 0, 1, 30},  // the offset is taken back out
        {"YST5", 3725, 1, 2, 5},
    };
    for (const Case& c : cases) {
        useZone(c.zone);
        DNMDate a(1700000000);
        DNMDate b(1700000000 - c.span);
        // The span comes back as a date whose clock fields show its length: 3725 is 3600 + 2 * 60
        // + 5, so 1:02:05 on January 1, 1970. Without the zone correction, YST5 would show
        // 20:02:05 on December 31, 1969.
        DNMDate* diff = DNMDate::difference(&a, &b);
        ASSERT_NE(diff, nullptr);
        EXPECT_EQ(diff->getYear(), 1970) << c.zone;
        EXPECT_EQ(diff->getDay(), 1) << c.zone;
        EXPECT_EQ(diff->getHour(), c.hour) << c.zone;
        EXPECT_EQ(diff->getMinute(), c.minute) << c.zone;
        EXPECT_EQ(diff->getSeconds(), c.seconds) << c.zone;
    }
    DNMDate a(0);
    EXPECT_EQ(DNMDate::difference(&a, nullptr), nullptr);
    EXPECT_EQ(DNMDate::difference(nullptr, &a), nullptr);
}

TEST_F(DNMDateTest, Formatting) {
    DNMDate epoch(0);
    EXPECT_EQ(epoch.stringWithFormat("%Y-%m-%d"), "1970-01-01");
    EXPECT_EQ(epoch.stringWithFormat("%H:%M:%S %a"), "00:00:00 Thu");
    EXPECT_EQ(epoch.stringWithFormat(""), "");
    EXPECT_EQ(epoch.stringWithFormat("no conversions"), "no conversions");
}

TEST_F(DNMDateTest, FormattingThatDoesNotFitGivesEmptyText) {
    DNMDate epoch(0);
    // Each "%Y" (2 bytes) writes 4: n copies need 4n + 1 bytes of 2n + 500.
    auto years = [](int n) {
        std::string p;
        for (int i = 0; i < n; ++i) p += "%Y";
        return p;
    };
    EXPECT_EQ(epoch.stringWithFormat(years(249)).size(), 996u);  // 997 <= 998: fits
    EXPECT_EQ(epoch.stringWithFormat(years(250)), "");            // 1001 > 1000
    // Far past the edge, with 1601 bytes needed of 1300, the result is the same empty text.
    EXPECT_EQ(epoch.stringWithFormat(years(400)), "");
}

TEST_F(DNMDateTest, LogWritesTheCtimeText) {
    DNMDate epoch(0);
    testing::internal::CaptureStderr();
    epoch.log();
    std::string out = testing::internal::GetCapturedStderr();
    // ctime pads a one-digit day with a space, hence the two spaces before the 1.
    EXPECT_NE(out.find("Thu Jan  1 00:00:00 1970"), std::string::npos) << out;
}
