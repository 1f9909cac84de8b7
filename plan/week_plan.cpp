// Filling a week of cells from the tables, and reading it as spans.
#include "plan/week_plan.h"

#include <algorithm>

// The initializers depend on member declaration order: words_ is read from order_, and due_ is
// sized from words_. With 65 positions, each cell needs 2 words, so 1008 x 2 words in all.
WeekPlan::WeekPlan(const SignTables& tables, std::string_view playOrder)
    : order_(playOrder),
      index_(tables),
      words_((order_.size() + 63) / 64),
      due_(static_cast<std::size_t>(kCellsPerWeek) * words_, 0) {
  for (int position = 0; position < static_cast<int>(order_.size()); ++position) {
    const LabelSchedule& schedule = index_.ScheduleOf(order_[static_cast<std::size_t>(position)]);
    // Position 70 lands in bit 70 % 64 = 6 of its cell's second word, since Word adds 70 / 64 = 1.
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(position) % 64);
    for (int day = 0, cell = 0; day < kDaysPerWeek; ++day) {
      for (int step = 0; step < kStepsPerDay; ++step, ++cell) {
        // cell advances with step and day, so it equals CellOf({day, step}) throughout the loop.
        if (Decide(schedule, {day, step}).due) due_[Word(cell, position)] |= bit;
      }
    }
  }
  for (int step = 0; step < kStepsPerDay; ++step) {
    // Dimming repeats every day, so 144 entries serve all 1008 cells; -1 marks full brightness in
    // the int8 array.
    dimByStep_[static_cast<std::size_t>(step)] = static_cast<std::int8_t>(index_.DimAt(step).level.value_or(-1));
  }
}

std::vector<int> WeekPlan::DueAt(int cell) const {
  std::vector<int> due;
  for (int position = 0; position < static_cast<int>(order_.size()); ++position) {
    if (Due(cell, position)) due.push_back(position);
  }
  return due;
}

bool WeekPlan::Blank(int cell) const {
  const auto first = due_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(cell) * words_);
  return std::all_of(first, first + static_cast<std::ptrdiff_t>(words_), [](std::uint64_t word) { return word == 0; });
}

std::optional<int> WeekPlan::DimLevelAt(int cell) const {
  // Any weekday's cell folds back to its step: cell 180, Monday step 36, reads step 36.
  const int level = dimByStep_[static_cast<std::size_t>(cell % kStepsPerDay)];
  if (level < 0) return std::nullopt;
  return level;
}

bool WeekPlan::SamePlay(int cell, int other) const {
  const auto a = due_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(cell) * words_);
  const auto b = due_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(other) * words_);
  if (!std::equal(a, a + static_cast<std::ptrdiff_t>(words_), b)) return false;
  // Equal position words already make other blank whenever cell is, so testing cell alone is
  // enough.
  return Blank(cell) || DimLevelAt(cell) == DimLevelAt(other);
}

std::vector<PlanSpan> DaySpans(const WeekPlan& plan) {
  std::vector<PlanSpan> spans;
  for (int cell = 0; cell < kCellsPerWeek; ++cell) {
    // At each day's first step the test stops before spans.back() is read, which keeps the empty
    // vector at cell 0 untouched and starts every day with a new span.
    if (cell % kStepsPerDay != 0 && plan.SamePlay(cell, spans.back().first)) {
      spans.back().end = cell + 1;
    } else {
      spans.push_back({cell, cell + 1});
    }
  }
  return spans;
}

std::vector<PlanSpan> BlankSpans(const WeekPlan& plan) {
  std::vector<PlanSpan> spans;
  for (int cell = 0; cell < kCellsPerWeek; ++cell) {
    if (!plan.Blank(cell)) continue;
    // No day check here, so Monday 22:00 to Tuesday 06:00 with nothing due stays one span.
    if (!spans.empty() && spans.back().end == cell) {
      spans.back().end = cell + 1;
    } else {
      spans.push_back({cell, cell + 1});
    }
  }
  return spans;
}
