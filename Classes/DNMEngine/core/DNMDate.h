#pragma once

#include "platform/Object.h"

#include <ctime>
#include <string>

namespace dunmere {

// A point in time in whole seconds since 1970 with its local calendar fields,
// all filled at construction. The setters only store: they recompute neither
// the other fields nor the time.
class DNMDate : public platform::Object {
public:
    explicit DNMDate(long time);

    // Autoreleased dates: now, now plus seconds, seconds since 1970.
    static DNMDate* date();
    static DNMDate* dateWithTimeIntervalSinceNow(long seconds);
    static DNMDate* dateWithTimeIntervalSince1970(long seconds);

    // The span from b to a as a date whose local calendar fields read as that
    // span counted from 1 January 1970 00:00. Null when either is null.
    static DNMDate* difference(const DNMDate* a, const DNMDate* b);

    bool isEqualToDate(const DNMDate* other) const;
    // The calendar fields through a C time-format pattern; "" when the result
    // does not fit the pattern's length plus 500 bytes.
    std::string stringWithFormat(const std::string& pattern) const;
    // The time in the C library's ctime form, to the engine log.
    void log() const;

    virtual long getTime() const { return time_; }
    virtual void setTime(long time) { time_ = time; }
    virtual const std::tm& getTimeInfo() const { return timeInfo_; }
    virtual void setTimeInfo(const std::tm& info) { timeInfo_ = info; }
    virtual int getYear() const { return year_; }
    virtual void setYear(int v) { year_ = v; }
    virtual int getMonth() const { return month_; }
    virtual void setMonth(int v) { month_ = v; }
    virtual int getDay() const { return day_; }
    virtual void setDay(int v) { day_ = v; }
    virtual int getHour() const { return hour_; }
    virtual void setHour(int v) { hour_ = v; }
    virtual int getMinute() const { return minute_; }
    virtual void setMinute(int v) { minute_ = v; }
    virtual int getSeconds() const { return seconds_; }
    virtual void setSeconds(int v) { seconds_ = v; }
    virtual int getWeekDay() const { return weekDay_; }
    virtual void setWeekDay(int v) { weekDay_ = v; }
    virtual int getYearDay() const { return yearDay_; }
    virtual void setYearDay(int v) { yearDay_ = v; }
    virtual double getOffsetGMT() const { return offsetGMT_; }
    virtual void setOffsetGMT(double v) { offsetGMT_ = v; }

private:
    long time_;
    std::tm timeInfo_{};
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    int hour_ = 0;
    int minute_ = 0;
    int seconds_ = 0;
    int weekDay_ = 0;
    int yearDay_ = 0;
    double offsetGMT_ = 0;
};

} // namespace dunmere
