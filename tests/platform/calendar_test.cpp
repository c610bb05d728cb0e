// Dates and times the game reads from the clock: month lengths, a clock moved on by seconds
// across month, year and leap-day boundaries, and the --now text form.
#include <gtest/gtest.h>

#include "platform/Calendar.h"

namespace pp::test {
namespace {

// Compares all seven fields. The millisecond needs its own check because the text form leaves it
// out, so two times that format alike can still differ.
bool Same(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.millisecond == b.millisecond;
}

TEST(Calendar, MonthLengthsFollowTheLeapYearRule) {
    struct Case {
        int year, month, days;
    };
    // 1900 is a multiple of 100 but not of 400, so its February has 28 days, while 2000 keeps 29.
    // Months 0 and 13 do not exist and have 0 days.
    for (const Case& c : {Case{2023, 2, 28}, Case{2024, 2, 29}, Case{1900, 2, 28}, Case{2000, 2, 29}, Case{2025, 1, 31},
                          Case{2025, 4, 30}, Case{2025, 12, 31}, Case{2025, 0, 0}, Case{2025, 13, 0}}) {
        EXPECT_EQ(Calendar::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

TEST(Calendar, SecondsCarryIntoDaysMonthsAndYears) {
    struct Case {
        LocalDateTime from;
        double seconds;
        LocalDateTime to;
    };
    // The fractions pin the millisecond arithmetic: 1/24 s is 41.67 ms and rounds to 42, and 900
    // ms plus 250 ms is 1150 ms, which carries into one second and 150 ms. A negative step borrows
    // back through every field to the old year. The 365 days from March 2026 cross no 29 February,
    // so they land on the same date.
    const Case cases[] = {
        {{2026, 12, 31, 23, 59, 59, 0}, 1, {2027, 1, 1, 0, 0, 0, 0}},
        {{2024, 2, 28, 23, 0, 0, 0}, 3600, {2024, 2, 29, 0, 0, 0, 0}},
        {{2023, 2, 28, 23, 0, 0, 0}, 3600, {2023, 3, 1, 0, 0, 0, 0}},
        {{2026, 3, 15, 10, 30, 0, 0}, 1.0 / 24, {2026, 3, 15, 10, 30, 0, 42}},
        {{2026, 3, 15, 10, 30, 0, 900}, 0.25, {2026, 3, 15, 10, 30, 1, 150}},
        {{2026, 1, 1, 0, 0, 0, 0}, -1, {2025, 12, 31, 23, 59, 59, 0}},
        {{2026, 3, 15, 10, 30, 0, 0}, 86400.0 * 365, {2027, 3, 15, 10, 30, 0, 0}},
    };
    for (const Case& c : cases) {
        LocalDateTime got = Calendar::AddSeconds(c.from, c.seconds);
        EXPECT_TRUE(Same(got, c.to)) << Calendar::FormatIso(c.from) << " + " << c.seconds << " gave "
                                     << Calendar::FormatIso(got) << "." << got.millisecond;
    }
}

TEST(Calendar, TheIsoFormIsReadExactlyOrNotAtAll) {
    auto t = Calendar::ParseIso("2024-02-29T23:05:09");
    // Stops the test here if nothing was read, since the lines below dereference the result.
    ASSERT_TRUE(t);
    EXPECT_TRUE(Same(*t, {2024, 2, 29, 23, 5, 9, 0}));
    EXPECT_EQ(Calendar::FormatIso(*t), "2024-02-29T23:05:09");
    // Some of these have the right shape but a value out of range; the others have one wrong mark,
    // a missing digit or a length that is off.
    for (const char* bad : {"2023-02-29T10:00:00", "2026-13-01T10:00:00", "2026-04-31T10:00:00", "2026-01-01T24:00:00",
                            "2026-01-01T10:60:00", "2026-01-01 10:00:00", "2026-1-01T10:00:00", "2026-01-01T10:00",
                            "2026-01-01T10:00:00Z", "0000-01-01T10:00:00", "+026-01-01T10:00:00", ""}) {
        EXPECT_FALSE(Calendar::ParseIso(bad)) << bad;
    }
}

}  // namespace
}  // namespace pp::test
