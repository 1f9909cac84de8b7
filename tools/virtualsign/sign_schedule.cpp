// The day, time and dimming tables read against the sign's clock.
#include "tools/virtualsign/sign_schedule.h"

#include <algorithm>

namespace {

// Whether step lies in start..stop (a stop past the day is midnight; stop <= start wraps past midnight).
bool InWindow(int start, int stop, int step) {
  stop = std::min(stop, kStepsPerDay);
  if (stop <= start) return step >= start || step < stop;
  return step >= start && step < stop;
}

}  // namespace

int TimeStepOf(const CalendarTime& now) { return (now.hour * 60 + now.minute) / 10; }

bool IsDue(char label, const std::vector<DayEntry>& dayTable, const std::vector<TimeEntry>& timeTable,
           const CalendarTime& now) {
  const auto day = std::find_if(dayTable.begin(), dayTable.end(), [&](const DayEntry& e) { return e.label == label; });
  if (day != dayTable.end() && (day->days & (0x40 >> (now.weekday % 7))) == 0) return false;
  const auto time =
      std::find_if(timeTable.begin(), timeTable.end(), [&](const TimeEntry& e) { return e.label == label; });
  if (time == timeTable.end() || time->start == kAllDay) return true;
  if (time->start >= kStepsPerDay) return false;  // 0xFE, never, or no time of day at all
  return InWindow(time->start, time->stop, TimeStepOf(now));
}

std::optional<int> DimLevelAt(const std::optional<Dimming>& dimming, const CalendarTime& now) {
  if (!dimming || dimming->on >= kStepsPerDay) return std::nullopt;
  if (!InWindow(dimming->on, dimming->off, TimeStepOf(now))) return std::nullopt;
  return std::clamp((dimming->level - '0') / 2, 0, 7);
}

double BrightnessOfDimLevel(int level) { return (level + 1) / 8.0; }
