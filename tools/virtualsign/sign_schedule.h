// Which text files are due at the sign's clock, and how far its dimming table dims it.
#pragma once

#include <optional>
#include <vector>

#include "protocol/calendar_time.h"
#include "tools/virtualsign/sign_state.h"

// Ten-minute steps of the day (0..143); the tables' start 0xFF means all day and 0xFE never.
inline constexpr int kStepsPerDay = 144;
inline constexpr std::uint8_t kAllDay = 0xFF;
inline constexpr std::uint8_t kNever = 0xFE;

int TimeStepOf(const CalendarTime& now);

// Whether the file of label is due at now. A file is due when the day table's
// entry has today's bit (0x40 Sunday .. 0x01 Saturday) and the time table's
// entry lets it run now: start 0xFF all day, 0xFE (or any start past the day)
// never, otherwise start <= now < stop, a stop past the day meaning midnight
// and a stop at or before the start running on past midnight into the next day.
// A table without an entry for the label does not hold the file back.
bool IsDue(char label, const std::vector<DayEntry>& dayTable, const std::vector<TimeEntry>& timeTable,
           const CalendarTime& now);

// The dim level 0..7 (12.5 % .. 100 % of full brightness) in force at now, or
// none when the face is at full brightness: dimmed from the on time to the off
// time, an on time past the day meaning never, an off time past the day
// midnight, an off time at or before the on time running on past midnight.
std::optional<int> DimLevelAt(const std::optional<Dimming>& dimming, const CalendarTime& now);

// The share of full brightness of a dim level: (level + 1) / 8.
double BrightnessOfDimLevel(int level);
