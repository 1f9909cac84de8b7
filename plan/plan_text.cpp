// Day names, times of day, spans and rules as text.
#include "plan/plan_text.h"

#include <array>
#include <cstdio>

std::string_view ShortDayName(int weekday) {
  static constexpr std::array<std::string_view, kDaysPerWeek> kNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Taking the weekday modulo 7 lets a weekday of 7 name Sunday again.
  return kNames[static_cast<std::size_t>(weekday % kDaysPerWeek)];
}

std::string StepText(int step) {
  char text[16];
  // Step 36 gives hour 36 / 6 = 6 and minute 0 * 10, so "06:00"; step 144 gives "24:00" instead of
  // wrapping to "00:00".
  std::snprintf(text, sizeof text, "%02d:%02d", step / 6, step % 6 * 10);
  return text;
}

std::string SpanText(const PlanSpan& span) {
  const WeekMoment first = MomentOfCell(span.first);
  // end is one past the span, so the last cell is end - 1, and the shown end time is the step
  // after it: Monday cells 276..287 end at step 143 + 1, "24:00".
  const WeekMoment last = MomentOfCell(span.end - 1);
  std::string text = std::string(ShortDayName(first.weekday)) + " " + StepText(first.step) + std::string(kSpanDash);
  // Spans from DaySpans stay within one day, but a BlankSpans stretch crossing midnight gets the
  // second day name here.
  if (last.weekday != first.weekday) text += std::string(ShortDayName(last.weekday)) + " ";
  return text + StepText(last.step + 1);
}

std::string RuleText(ScheduleRule rule, const StepWindow& window) {
  const std::string times = StepText(window.start) + std::string(kSpanDash) + StepText(window.stop);
  switch (rule) {
    case ScheduleRule::NotThisDay:
      return "not on this day";
    case ScheduleRule::NoEntry:
      return "no entry";
    case ScheduleRule::AllDay:
      return "all day";
    case ScheduleRule::Never:
      return "never";
    case ScheduleRule::Window:
      return times;
    case ScheduleRule::ToMidnight:
      return times + ", stop past the day";
    case ScheduleRule::PastMidnight:
      return times + ", past midnight";
  }
  // Reached only for a value outside the enumerators listed above.
  return {};
}
