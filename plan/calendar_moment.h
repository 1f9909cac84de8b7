// The step of the sign's week a clock time falls in, for the scheduler's plans and the virtual sign's player alike.
#pragma once

#include "plan/schedule_rules.h"
#include "protocol/calendar_time.h"

constexpr WeekMoment MomentOf(const CalendarTime& time) {
  return {time.weekday % kDaysPerWeek, (time.hour * 60 + time.minute) / 10};
}
