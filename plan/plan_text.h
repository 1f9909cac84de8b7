// Texts of a plan: days, times of day, spans of the week and the rules that decided.
#pragma once

#include <string>
#include <string_view>

#include "plan/schedule_rules.h"
#include "plan/week_plan.h"

// The dash between the two times of a span (U+2013, in UTF-8).
inline constexpr std::string_view kSpanDash = "\xE2\x80\x93";

// "Sun" .. "Sat" for weekday 0..6.
std::string_view ShortDayName(int weekday);
// "06:00" for step 36, "24:00" for 144: the end of the day.
std::string StepText(int step);
// "Mon 06:00–22:00", "Mon 22:00–24:00", and across midnight "Mon 22:00–Tue 06:00".
std::string SpanText(const PlanSpan& span);
// A few words for the rule and its window: "all day", "never", "06:00–22:00", "18:00–24:00, stop past the day",
// "22:00–06:00, past midnight", "not on this day", "no entry".
std::string RuleText(ScheduleRule rule, const StepWindow& window);
