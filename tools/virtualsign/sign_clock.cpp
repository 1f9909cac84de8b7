// Running the sign's clock on and writing dates and times in the sign's formats.
#include "tools/virtualsign/sign_clock.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "model/code_catalogue.h"

namespace {

using namespace std::chrono;

// The array is indexed by month minus one.
constexpr std::array<std::string_view, 12> kMonthNames{"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};
// The array is indexed 0 for Sunday up to 6 for Saturday, the same numbering as c_encoding and as
// the sign's weekday minus one in Observe.
constexpr std::array<std::string_view, 7> kWeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};

// Only the date and the time of day are used; the weekday is left out of the count of seconds.
sys_seconds SecondsOf(const CalendarTime& time) {
  const year_month_day date{year(time.year), month(static_cast<unsigned>(time.month)),
                            day(static_cast<unsigned>(time.day))};
  return sys_days(date) + hours(time.hour) + minutes(time.minute) + seconds(time.second);
}

// The weekday is passed in rather than derived, because the sign's own weekday may be out of step
// with its date.
CalendarTime TimeOf(sys_seconds at, int weekday) {
  const auto date = floor<days>(at);
  const year_month_day ymd(date);
  const hh_mm_ss clock(at - date);
  return {static_cast<int>(ymd.year()),
          static_cast<int>(unsigned(ymd.month())),
          static_cast<int>(unsigned(ymd.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          weekday,
          static_cast<int>(clock.seconds().count())};
}

// Two ASCII digits are read without checking them, so "031524" read at 0 gives 3 and read at 4
// gives 24.
int Digits(const std::string& text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

std::string TwoDigits(int value) {
  char text[8];
  // Only the last two digits are kept, so the year 2024 prints as "24" for "yy".
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// A date in a format named as the catalogue names it ("mm/dd/yy", "mmmm dd,yyyy", "Day of Week").
std::string DateText(std::string_view format, const CalendarTime& now) {
  if (format == "Day of Week") return std::string(WeekdayName(now.weekday));
  std::string text;
  while (!format.empty()) {
    // The four-letter patterns are tried before the two-letter ones. For March 15, 2024, "mmmm
    // dd,yyyy" gives "March 15,2024" and "mm/dd/yy" gives "03/15/24".
    if (format.starts_with("mmmm")) {
      text += kMonthNames[static_cast<std::size_t>(now.month - 1) % 12];
      format.remove_prefix(4);
    } else if (format.starts_with("yyyy")) {
      text += std::to_string(now.year);
      format.remove_prefix(4);
    } else if (format.starts_with("mm") || format.starts_with("dd") || format.starts_with("yy")) {
      text += TwoDigits(format[0] == 'm' ? now.month : format[0] == 'd' ? now.day : now.year);
      format.remove_prefix(2);
    } else {
      // Any character that starts no pattern, such as '/', ',' or a space, is copied as it is.
      text += format.front();
      format.remove_prefix(1);
    }
  }
  return text;
}

}  // namespace

// Any int is wrapped into 0..6, so -1 gives Saturday and 7 gives Sunday.
std::string_view WeekdayName(int weekday) { return kWeekdayNames[static_cast<std::size_t>((weekday % 7 + 7) % 7)]; }

void SignClockKeeper::Observe(const SignClock& clock, const CalendarTime& pcNow) {
  // Seeing the same clock again changes nothing, so the time the clock was set is kept and it goes
  // on running from there.
  if (set_ && clock.date == clock_.date && clock.time == clock_.time && clock.weekday == clock_.weekday) return;
  clock_ = clock;
  // A clock with no date, time or weekday leaves the keeper unset, and Now then returns the PC's
  // time. Any field that is absent keeps the PC's value in the base.
  set_ = clock.date || clock.time || clock.weekday;
  setAt_ = pcNow;
  base_ = pcNow;
  if (clock.date) {
    base_.month = Digits(*clock.date, 0);
    base_.day = Digits(*clock.date, 2);
    // The date is MMDDYY, so "022924" gives February 29, 2024, and "023124" becomes February 1,
    // 2024.
    base_.year = 2000 + Digits(*clock.date, 4);
    // A date no calendar has (a 31st of February) counts as the first of its month.
    if (!year_month_day(year(base_.year), month(static_cast<unsigned>(base_.month)),
                        day(static_cast<unsigned>(base_.day)))
             .ok()) {
      // A month outside 1..12 is clamped as well, so "130524" becomes December 1, 2024.
      base_.month = std::clamp(base_.month, 1, 12);
      base_.day = 1;
    }
    base_.weekday = static_cast<int>(weekday(sys_days(year(base_.year) / base_.month / base_.day)).c_encoding());
  }
  if (clock.time) {
    // The time is HHMM with each part capped, so "2599" gives 23:59, and the seconds restart at
    // zero.
    base_.hour = std::min(Digits(*clock.time, 0), 23);
    base_.minute = std::min(Digits(*clock.time, 2), 59);
    base_.second = 0;
  }
  // The sign numbers weekdays from 1 for Sunday, and an explicit weekday overrides the one
  // computed from the date.
  if (clock.weekday) base_.weekday = *clock.weekday - 1;
}

CalendarTime SignClockKeeper::Now(const CalendarTime& pcNow) const {
  if (!set_) return pcNow;
  const sys_seconds start = SecondsOf(base_);
  // The PC time that has passed since Observe is added to the sign's base time.
  const sys_seconds now = start + (SecondsOf(pcNow) - SecondsOf(setAt_));
  const auto daysPassed = (floor<days>(now) - floor<days>(start)).count();
  // The weekday moves on by the number of midnights crossed. For example, a base of Saturday 23:59
  // seen two minutes later crosses one midnight and gives (6 + 1) % 7 = 0, Sunday.
  const int weekday = static_cast<int>(((base_.weekday + daysPassed) % 7 + 7) % 7);
  return TimeOf(now, weekday);
}

std::string FieldText(int code, const CalendarTime& now) {
  // A date code selects its format by name from kOptions, offset from the first date code. The
  // time is shown as 24-hour HH:MM, the temperature is a fixed text, and any other code gives an
  // empty string.
  if (code >= kFirstDateCode && code <= kLastDateCode) return DateText(kOptions[code - kFirstDateCode].name, now);
  if (code == kTimeCode) return TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
  if (code == kTemperatureCode) return std::string(kFixedTemperature);
  return {};
}
