// What a sign plays at one moment of its week, and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan/schedule_rules.h"

struct MomentPlan {
  std::vector<int> due;             // positions in the play order that are due, in play order
  std::vector<Decision> decisions;  // for every position of the play order: due or not, and the rule that decided
  DimDecision dim;
  bool Blank() const { return due.empty(); }
};

MomentPlan PlanAt(const ScheduleIndex& index, std::string_view playOrder, WeekMoment at);
// The labels of the play order due at a moment, in play order.
std::string DueLabelsAt(const ScheduleIndex& index, std::string_view playOrder, WeekMoment at);
