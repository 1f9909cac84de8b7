// The date dialog's sample texts: today's date in each of the sign's ten date formats.
#pragma once

#include <string>

struct CalendarDate {
  int year;
  int month;    // 1..12
  int day;      // 1..31
  int weekDay;  // 0 Sunday .. 6 Saturday
};

inline constexpr int kDateFormats = 10;

// The sample of format 1..10 on date; empty for a format outside 1..10.
std::string DateSample(int format, const CalendarDate& date);
// The code of format 1..10 (5000..5009); 0 outside.
int DateCodeOf(int format);
