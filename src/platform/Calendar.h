#pragma once

#include <optional>
#include <string>

#include "Backend.h"

namespace pp::Calendar {

// Gregorian calendar arithmetic on local wall-clock times; no time zone is involved.
bool IsLeapYear(int year);
// 28 to 31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// A real date (years 1 to 9999) and a time of day with its milliseconds.
bool IsValid(const LocalDateTime& t);
// The same wall clock `seconds` later (or earlier when negative); the milliseconds carry over into
// seconds, minutes, days, months and years.
LocalDateTime AddSeconds(const LocalDateTime& t, double seconds);
// "YYYY-MM-DDTHH:MM:SS", exactly, and a real date and time; nothing otherwise.
std::optional<LocalDateTime> ParseIso(const std::string& text);
std::string FormatIso(const LocalDateTime& t);

}  // namespace pp::Calendar
