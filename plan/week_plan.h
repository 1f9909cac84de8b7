// A sign's week: for each of the 7 x 144 ten-minute cells (Sunday first) the files due in play order and the dim level.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/schedule_rules.h"

inline constexpr int kCellsPerWeek = kDaysPerWeek * kStepsPerDay;

constexpr int CellOf(WeekMoment at) { return at.weekday * kStepsPerDay + at.step; }
constexpr WeekMoment MomentOfCell(int cell) { return {cell / kStepsPerDay, cell % kStepsPerDay}; }

class WeekPlan {
 public:
  // Entries are the positions of playOrder; a label may stand at several positions and plays at each.
  WeekPlan(const SignTables& tables, std::string_view playOrder);

  const std::string& PlayOrder() const { return order_; }
  // The tables by label, for the decisions and rules of a cell (PlanAt).
  const ScheduleIndex& Index() const { return index_; }

  bool Due(int cell, int position) const {
    return ((due_[Word(cell, position)] >> (static_cast<unsigned>(position) % 64)) & 1U) != 0;
  }
  // The positions due in the cell, in play order.
  std::vector<int> DueAt(int cell) const;
  bool Blank(int cell) const;
  std::optional<int> DimLevelAt(int cell) const;
  // Whether two cells play the same positions at the same dim level; for blank cells the dim level does not count.
  bool SamePlay(int cell, int other) const;

 private:
  std::size_t Word(int cell, int position) const {
    return static_cast<std::size_t>(cell) * words_ + static_cast<std::size_t>(position) / 64;
  }

  std::string order_;
  ScheduleIndex index_;
  std::size_t words_;
  std::vector<std::uint64_t> due_;                   // words_ words of position bits per cell
  std::array<std::int8_t, kStepsPerDay> dimByStep_;  // -1 at full brightness; dimming is the same every day
};

// The cells first..end-1 of the week; end is at most kCellsPerWeek (Saturday 24:00).
struct PlanSpan {
  int first = 0;
  int end = 0;
  friend bool operator==(const PlanSpan&, const PlanSpan&) = default;
};

// The week as runs of cells that play the same, each within one day: the rows of a week listing.
std::vector<PlanSpan> DaySpans(const WeekPlan& plan);
// The stretches in which nothing is due, joined across midnight within the week (Sunday 00:00 to Saturday 24:00).
std::vector<PlanSpan> BlankSpans(const WeekPlan& plan);
