// The day, time and dimming rules of a sign's tables.
#include "plan/schedule_rules.h"

#include <algorithm>

namespace {

// start..stop of a day: a stop past the day is midnight, a stop at or before the start runs on past midnight.
StepWindow WindowFrom(int start, int stop) {
  if (stop >= kStepsPerDay) return {ScheduleRule::ToMidnight, start, kStepsPerDay, false};
  if (stop <= start) return {ScheduleRule::PastMidnight, start, stop, true};
  return {ScheduleRule::Window, start, stop, false};
}

}  // namespace

StepWindow TimeWindowOf(const TimeEntry* entry) {
  if (entry == nullptr) return {ScheduleRule::NoEntry, 0, kStepsPerDay, false};
  if (entry->start == kAllDayByte) return {ScheduleRule::AllDay, 0, kStepsPerDay, false};
  if (entry->start >= kStepsPerDay) return {ScheduleRule::Never, 0, 0, false};  // 0xFE, or no time of day at all
  return WindowFrom(entry->start, entry->stop);
}

StepWindow DimWindowOf(const std::optional<Dimming>& dimming) {
  if (!dimming) return {ScheduleRule::NoEntry, 0, 0, false};
  if (dimming->on >= kStepsPerDay) return {ScheduleRule::Never, 0, 0, false};
  return WindowFrom(dimming->on, dimming->off);
}

int DimLevelOf(char level) { return std::clamp((level - '0') / 2, 0, kDimLevelCount - 1); }

double BrightnessOfDimLevel(int level) { return (level + 1) / 8.0; }

ScheduleIndex::ScheduleIndex(const SignTables& tables) : dimWindow_(DimWindowOf(tables.dimming)) {
  schedules_.fill({std::nullopt, TimeWindowOf(nullptr)});
  std::array<bool, 256> hasTime{};
  for (const DayEntry& entry : tables.days) {
    LabelSchedule& schedule = schedules_[static_cast<unsigned char>(entry.label)];
    if (!schedule.days) schedule.days = entry.days;
  }
  for (const TimeEntry& entry : tables.times) {
    const auto label = static_cast<unsigned char>(entry.label);
    if (hasTime[label]) continue;
    hasTime[label] = true;
    schedules_[label].window = TimeWindowOf(&entry);
  }
  if (tables.dimming) dimLevel_ = DimLevelOf(tables.dimming->level);
}

DimDecision ScheduleIndex::DimAt(int step) const {
  if (!Covers(dimWindow_, step)) return {std::nullopt, dimWindow_.rule};
  return {dimLevel_, dimWindow_.rule};
}
