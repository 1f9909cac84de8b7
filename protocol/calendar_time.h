// A date and time of day as the sign's clock commands carry them.
#pragma once

#include <optional>
#include <string_view>

struct CalendarTime {
  int year = 2000;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int weekday = 0;  // 0 Sunday .. 6 Saturday
  int second = 0;   // 0..59, for clocks shown; no command carries it
  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// The PC clock, local time.
CalendarTime LocalCalendarTime();

// "YYYY-MM-DD HH:MM", a real date; the weekday is worked out. None for anything else.
std::optional<CalendarTime> ParseCalendarTime(std::string_view text);
