/*
 * Does date arithmetic by turning a date into a count of days since 1970 and back, so that carries
 * over months and leap years need no loops. AddSeconds goes through that count in milliseconds,
 * and ParseIso checks the layout first, then the digits, then whether the date exists.
 */
#include "Calendar.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pp::Calendar {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
long long DaysFromCivil(long long y, int m, int d) {
    // Years start in March here, so the leap day comes last; January and February count to the
    // year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 2 / 5 + 0 = 0, and 29 February (1683 + 2)
    // / 5 + 28 = 365.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    // An era is 400 years, 146097 days; the shift for negative values makes the division round
    // down.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool Digits(const std::string& s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    // Checked by hand because from_chars would take a minus sign and stop quietly at the first
    // character that is no digit.
    for (size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    std::from_chars(s.data() + at, s.data() + at + n, out);
    return true;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const LocalDateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
           t.second >= 0 && t.second < 60 && t.millisecond >= 0 && t.millisecond < 1000;
}

LocalDateTime AddSeconds(const LocalDateTime& t, double seconds) {
    const long long ms = static_cast<long long>(std::floor(seconds * 1000 + 0.5));
    long long total =
        (DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second) * 1000 +
        t.millisecond + ms;
    // Rounds down before 1970 as well, so the rest is never negative: a total of -1 gives day -1
    // and rest 86399999, which is 23:59:59.999 on 31 December 1969.
    long long days = total >= 0 ? total / 86400000 : -((-total + 86399999) / 86400000);
    long long rest = total - days * 86400000;
    LocalDateTime out;
    CivilFromDays(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(rest / 3600000);
    out.minute = static_cast<int>(rest / 60000 % 60);
    out.second = static_cast<int>(rest / 1000 % 60);
    out.millisecond = static_cast<int>(rest % 1000);
    return out;
}

std::optional<LocalDateTime> ParseIso(const std::string& s) {
    // With the length fixed at 19, fractions of a second and zone suffixes are refused.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day) || !Digits(s, 11, 2, t.hour) ||
        !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second))
        return std::nullopt;
    t.millisecond = 0;
    if (!IsValid(t)) return std::nullopt;
    return t;
}

std::string FormatIso(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

}  // namespace pp::Calendar
