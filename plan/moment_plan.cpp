// Deciding each file of the play order at one moment.
#include "plan/moment_plan.h"

// Each position is decided on its own, so a label standing at two positions gets two decisions,
// and the dim decision depends only on the step, never on the weekday.
MomentPlan PlanAt(const ScheduleIndex& index, std::string_view playOrder, WeekMoment at) {
  MomentPlan plan;
  plan.decisions.reserve(playOrder.size());
  for (std::size_t position = 0; position < playOrder.size(); ++position) {
    const Decision decision = Decide(index.ScheduleOf(playOrder[position]), at);
    plan.decisions.push_back(decision);
    if (decision.due) plan.due.push_back(static_cast<int>(position));
  }
  plan.dim = index.DimAt(at.step);
  return plan;
}

std::string DueLabelsAt(const ScheduleIndex& index, std::string_view playOrder, WeekMoment at) {
  std::string due;
  for (const char label : playOrder) {
    // A label standing at several due positions is appended once for each of them.
    if (Decide(index.ScheduleOf(label), at).due) due += label;
  }
  return due;
}
