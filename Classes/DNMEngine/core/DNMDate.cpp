/*
 * Splits a Unix time into local calendar fields once, at construction, and formats or compares it
 * later. The factory methods all end in dateWithTimeIntervalSince1970.
 */
#include "DNMEngine/core/DNMDate.h"

#include "platform/Log.h"

#include <vector>

namespace dunmere {

DNMDate::DNMDate(long time) : time_(time) {
    std::time_t t = static_cast<std::time_t>(time);
    // A time the calendar cannot hold leaves every field at zero.
    if (!localtime_r(&t, &timeInfo_)) return;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1. The weekday (0
    // is Sunday) and the day of the year stay zero-based.
    year_ = timeInfo_.tm_year + 1900;
    month_ = timeInfo_.tm_mon + 1;
    day_ = timeInfo_.tm_mday;
    hour_ = timeInfo_.tm_hour;
    minute_ = timeInfo_.tm_min;
    seconds_ = timeInfo_.tm_sec;
    weekDay_ = timeInfo_.tm_wday;
    yearDay_ = timeInfo_.tm_yday;
    offsetGMT_ = static_cast<double>(timeInfo_.tm_gmtoff);
}

DNMDate* DNMDate::date() {
    return dateWithTimeIntervalSinceNow(0);
}

DNMDate* DNMDate::dateWithTimeIntervalSinceNow(long seconds) {
    return dateWithTimeIntervalSince1970(static_cast<long>(std::time(nullptr)) + seconds);
}

DNMDate* DNMDate::dateWithTimeIntervalSince1970(long seconds) {
    auto* d = new DNMDate(seconds);
    // The caller owns no reference and must retain the date to keep it.
    d->autorelease();
    return d;
}

DNMDate* DNMDate::difference(const DNMDate* a, const DNMDate* b) {
    if (!a || !b) return nullptr;
    long span = static_cast<long>(std::difftime(static_cast<std::time_t>(a->getTime()),
                                                static_cast<std::time_t>(b->getTime())));
    // Taking off a's offset cancels the one localtime_r adds: a span of 5400 at offset 3600 is
    // stored as 1800, and reads 01:30:00 where that offset also held in 1970.
    return dateWithTimeIntervalSince1970(static_cast<long>(span - a->getOffsetGMT()));
}

bool DNMDate::isEqualToDate(const DNMDate* other) const {
    return other && other->getTime() == getTime();
}

std::string DNMDate::stringWithFormat(const std::string& pattern) const {
    std::vector<char> buffer(pattern.size() + 500);
    // 0 means the text did not fit (or is empty): both give "".
    std::size_t n = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &timeInfo_);
    return std::string(buffer.data(), n);
}

void DNMDate::log() const {
    std::time_t t = static_cast<std::time_t>(getTime());
    char text[64];
    // ctime_r ends its text with a line break, which is logged too.
    platform::log("%s", ctime_r(&t, text) ? text : "");
}

} // namespace dunmere
