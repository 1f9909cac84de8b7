// Site records to the table entries the transmission sends, and to plans.
#include "scheduler/transmit/site_plan.h"

#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/site_transmission.h"

// Record k gets the character k places after kFirstFileLabel, so record 0 is kFirstFileLabel
// itself and record 3 is three characters past it.
char FileLabelOf(int record) { return static_cast<char>(kFirstFileLabel + record); }

std::vector<ScheduledFile> ScheduledFilesOf(const SiteStore& store, int site) {
  std::vector<ScheduledFile> files;
  for (int record = 0; record < store.MessageCount(site); ++record) {
    const MessageRecord& message = store.Message(site, record);
    // Each label comes from the record's index, so the sequence built from these entries runs in
    // record order.
    files.push_back({FileLabelOf(record), message.dayMask, message.startTime, message.stopTime});
  }
  return files;
}

// Fields are copied as stored; the level clamp and the 0xFF dim bytes are applied later by
// TableEntriesOf.
SiteDimming SiteDimmingOf(const SiteRecord& site) { return {site.dimOnTime, site.dimOffTime, site.dimLevel}; }

SignTables SiteTables(const SiteStore& store, int site) {
  return TableEntriesOf(ScheduledFilesOf(store, site), SiteDimmingOf(store.Site(site)));
}

WeekPlan SiteWeekPlan(const SiteStore& store, int site) {
  const SignTables tables = SiteTables(store, site);
  return WeekPlan(tables, tables.sequence);
}

std::vector<SitePlay> GroupPlaysAt(const SiteStore& store, int group, const CalendarTime& at) {
  std::vector<SitePlay> plays;
  for (int position = 0; position < store.MemberCount(group); ++position) {
    const int site = store.SiteOfMember(group, position);
    // A member with a negative site adds no play, so the result can be shorter than MemberCount.
    if (site < 0) continue;
    const SignTables tables = SiteTables(store, site);
    ScheduleIndex index(tables);
    // PlanAt reads the index before it is moved into the play.
    MomentPlan moment = PlanAt(index, tables.sequence, MomentOf(at));
    plays.push_back({site, std::move(index), std::move(moment)});
  }
  return plays;
}

std::string SitePlayText(const SiteStore& store, int site, std::span<const int> due, std::optional<int> dim) {
  // An empty due list gives "blank" even when a dim level is passed.
  if (due.empty()) return "blank";
  std::string text;
  for (const int record : due) {
    text += (text.empty() ? "" : ", ") + StoreTextToUtf8(store.FileName(site, record), store.Language());
  }
  if (dim) text += "  dim " + std::to_string(*dim);
  return text;
}
