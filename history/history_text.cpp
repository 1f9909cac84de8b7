// Runs and site records in words.
#include "history/history_text.h"

#include "history/site_state.h"

namespace {

// Joins a count with the singular or plural word: Counted(1, "site", "sites") gives "1 site", and
// counts of 0 or 2 give "0 sites" or "2 sites".
std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string RunResultText(const RunRow& run) {
  std::string text = std::to_string(run.tookEverything) + " of " +
                     Counted(static_cast<std::size_t>(run.sites), "site", "sites") + " took everything";
  if (run.start.upToDateSkipped > 0)
    text += ", " + std::to_string(run.start.upToDateSkipped) + " skipped as up to date";
  return text;
}

std::string RunEndText(const RunRow& run) {
  if (!run.ended) return "did not end";
  const std::string started = HistoryTime(run.start.started), ended = HistoryTime(*run.ended);
  const std::size_t day = started.find(' ');
  // Both times are "YYYY-MM-DD HH:MM", so the text up to the first space is the day: a run that
  // ends on the day it started shows only "HH:MM", and one that runs past midnight shows the whole
  // ended time.
  return started.substr(0, day) == ended.substr(0, day) ? ended.substr(day + 1) : ended;
}

std::string SiteOutcomeLine(const SiteReport& report) {
  std::string text(OutcomeText(report.result));
  // Only a site that took everything shows its message count; any other shows where and why it
  // stopped, each part left out when empty.
  if (report.result == SiteResult::TookEverything) {
    text += ": " + Counted(report.messages.size(), "message", "messages");
  } else {
    if (!report.failedAt.empty()) text += " at " + report.failedAt;
    if (!report.reason.empty()) text += ": " + report.reason;
  }
  // Port 0 means no COM port was used, so the port part is left out.
  if (report.port > 0) text += " on COM" + std::to_string(report.port) + " (" + report.destination + ")";
  return text;
}
