// How a sign's day, time and dimming tables decide, at a moment of its week, which files are due and how dim it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "plan/sign_tables.h"

inline constexpr int kStepsPerDay = 144;  // ten-minute steps
inline constexpr int kDaysPerWeek = 7;
inline constexpr std::uint8_t kAllDayByte = 0xFF;  // a start that runs the whole day
inline constexpr std::uint8_t kNeverByte = 0xFE;   // a start that never runs
inline constexpr int kDimLevelCount = 8;           // 12.5 % .. 100 %

// A ten-minute step of the sign's week: weekday 0 Sunday .. 6 Saturday, step 0..143 of the day.
struct WeekMoment {
  int weekday = 0;
  int step = 0;
  friend bool operator==(const WeekMoment&, const WeekMoment&) = default;
};

// The rule that decided whether a file runs (or the face is dimmed) at a moment.
enum class ScheduleRule {
  NotThisDay,    // the day entry lacks the day's bit
  NoEntry,       // no time entry (the file runs) or no dimming table (the face is not dimmed)
  AllDay,        // start 0xFF
  Never,         // start 0xFE, or any other start (or dim on time) past the day
  Window,        // start <= step < stop
  ToMidnight,    // a stop past the day is midnight
  PastMidnight,  // a stop at or before the start: from the start past midnight, and from midnight to the stop
};

// The steps of a day that a time entry lets its file run, or that the dimming table dims.
struct StepWindow {
  ScheduleRule rule = ScheduleRule::NoEntry;
  int start = 0;  // the first step in the window
  int stop = 0;   // the step after the last; a wrapping window holds start..143 and 0..stop-1
  bool wraps = false;
  friend bool operator==(const StepWindow&, const StepWindow&) = default;
};

constexpr bool Covers(const StepWindow& window, int step) {
  return window.wraps ? step >= window.start || step < window.stop : step >= window.start && step < window.stop;
}

// The window of a label's time entry; without one nothing holds the file back.
StepWindow TimeWindowOf(const TimeEntry* entry);
// The window the dimming table dims; without a table none.
StepWindow DimWindowOf(const std::optional<Dimming>& dimming);

// The day's bit of a day mask: 0x40 Sunday .. 0x01 Saturday.
constexpr bool OnDay(std::uint8_t days, int weekday) { return (days & (0x40 >> (weekday % kDaysPerWeek))) != 0; }

// What the tables say of one label: its day mask (none without a day entry, which holds nothing back) and
// the window of its time entry.
struct LabelSchedule {
  std::optional<std::uint8_t> days;
  StepWindow window;
};

struct Decision {
  bool due = false;
  ScheduleRule rule = ScheduleRule::NoEntry;
  friend bool operator==(const Decision&, const Decision&) = default;
};

// Whether the label runs at a moment: its day's bit, then its time window.
constexpr Decision Decide(const LabelSchedule& schedule, WeekMoment at) {
  if (schedule.days && !OnDay(*schedule.days, at.weekday)) return {false, ScheduleRule::NotThisDay};
  return {Covers(schedule.window, at.step), schedule.window.rule};
}

// The dim level 0..7 of a dimming table's level character.
int DimLevelOf(char level);
// The share of full brightness of a dim level: (level + 1) / 8.
double BrightnessOfDimLevel(int level);

struct DimDecision {
  std::optional<int> level;  // none at full brightness
  ScheduleRule rule = ScheduleRule::NoEntry;
  friend bool operator==(const DimDecision&, const DimDecision&) = default;
};

// The tables looked up by label once: the first day and time entry of each label count, as the sign reads them.
class ScheduleIndex {
 public:
  explicit ScheduleIndex(const SignTables& tables);

  const LabelSchedule& ScheduleOf(char label) const { return schedules_[static_cast<unsigned char>(label)]; }
  const StepWindow& DimWindow() const { return dimWindow_; }
  DimDecision DimAt(int step) const;

 private:
  std::array<LabelSchedule, 256> schedules_;
  StepWindow dimWindow_;
  std::optional<int> dimLevel_;
};
