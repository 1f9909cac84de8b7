// Reading the PC clock and typed dates into calendar times.
#include "protocol/calendar_time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

namespace {

// Decimal digits only: a sign or a blank would reach the sign's clock as it stands.
std::optional<int> Digits(std::string_view text) {
  // The all-digit check comes first because from_chars would accept a leading minus; from_chars
  // still fails on a value too large for int.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

CalendarTime LocalCalendarTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0; a leap second (tm_sec 60) is held at 59 to keep
  // the field's range.
  return {local.tm_year + 1900, local.tm_mon + 1,          local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_wday,        std::min(local.tm_sec, 59)};
}

std::optional<CalendarTime> ParseCalendarTime(std::string_view text) {
  // Fixed layout: exactly 16 characters with separators at 4, 7, 10 and 13; anything else is
  // rejected before the digits are read.
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return std::nullopt;
  const auto year = Digits(text.substr(0, 4)), month = Digits(text.substr(5, 2)), day = Digits(text.substr(8, 2));
  const auto hour = Digits(text.substr(11, 2)), minute = Digits(text.substr(14, 2));
  // Only hour and minute ranges are checked here; month and day are left to date.ok(), which also
  // rejects a day 31 in a 30-day month or a 29th of February outside leap years.
  if (!year || !month || !day || !hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) return std::nullopt;
  const std::chrono::weekday weekday{std::chrono::sys_days(date)};
  // c_encoding gives 0 for Sunday through 6 for Saturday, the same numbering as the weekday field.
  return CalendarTime{*year, *month, *day, *hour, *minute, static_cast<int>(weekday.c_encoding())};
}
