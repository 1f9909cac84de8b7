// A site's schedule as its sign receives it: the labels and table entries of its transmission, for week plans.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plan/moment_plan.h"
#include "plan/week_plan.h"
#include "protocol/calendar_time.h"
#include "scheduler/store/site_records.h"
#include "scheduler/transmit/sign_commands.h"

class SiteStore;

// The file label of record k of a site transmission: "%" + k.
char FileLabelOf(int record);
// Each message record of the site with its label, in record order: what the config tables are built from.
std::vector<ScheduledFile> ScheduledFilesOf(const SiteStore& store, int site);
SiteDimming SiteDimmingOf(const SiteRecord& site);
// The sequence, day, time and dimming entries the site's transmission sends.
SignTables SiteTables(const SiteStore& store, int site);

// The week the site's sign plays once it has the tables; play position k is record k.
WeekPlan SiteWeekPlan(const SiteStore& store, int site);
// What a site's sign plays at a moment (position k of the plan is record k), with its tables by label, which say
// the rules that decided.
struct SitePlay {
  int site;
  ScheduleIndex index;
  MomentPlan moment;
};
// Each site of the group, in the group's order.
std::vector<SitePlay> GroupPlaysAt(const SiteStore& store, int group, const CalendarTime& at);

// What a site plays, in the store's words: "promo.msg, news.msg  dim 3", or "blank" when nothing is due (a dark face
// has no dim level to speak of). UTF-8.
std::string SitePlayText(const SiteStore& store, int site, std::span<const int> due, std::optional<int> dim);

// The step of the week a clock time falls in.
WeekMoment MomentOf(const CalendarTime& time);
