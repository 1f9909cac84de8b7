// signctl history: the transmissions recorded in the history, newest first, each with what its sites took.
#include <algorithm>
#include <string>
#include <vector>

#include "history/history_database.h"
#include "history/history_text.h"
#include "history/site_state.h"
#include "model/json_text.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/home_store.h"

namespace {

constexpr int kDefaultRuns = 20;

// Joins the run's fields into one line: a finished run reads "start to end", while an unfinished
// run gets a comma followed by RunEndText's wording; parallel/sequential and group/site come from
// the start record's flags.
std::string RunHeading(const RunRow& run) {
  const std::string ended = RunEndText(run);
  return "Run " + std::to_string(run.id) + ": " + HistoryTime(run.start.started) +
         (run.ended ? " to " + ended : ", " + ended) + ", " + run.start.program + ", " +
         (run.start.parallel ? "parallel" : "sequential") + ", " + (run.start.group ? "group" : "site") + " \"" +
         run.start.target + "\": " + RunResultText(run);
}

// Writes one site as a JSON object; text fields go through JsonUtf8String, while the port and the
// per-message counts are written as bare numbers.
void PrintJsonSite(const SiteReport& report, std::ostream& out) {
  out << "{\"name\": " << JsonUtf8String(report.site) << ", \"outcome\": " << JsonUtf8String(OutcomeText(report.result))
      << ", \"failed_at\": " << JsonUtf8String(report.failedAt) << ", \"reason\": " << JsonUtf8String(report.reason)
      << ", \"address\": " << JsonUtf8String(report.addressList) << ", \"port\": " << report.port
      << ", \"destination\": " << JsonUtf8String(report.destination)
      << ", \"fingerprint\": " << JsonUtf8String(report.fingerprint) << ", \"messages\": [";
  for (std::size_t index = 0; index < report.messages.size(); ++index) {
    const MessageReport& sent = report.messages[index];
    // The label is a single character, so it is turned into a one-character string and passed
    // through JsonString rather than JsonUtf8String.
    out << (index == 0 ? "" : ", ") << "{\"file\": " << JsonUtf8String(sent.file)
        << ", \"label\": " << JsonString(std::string(1, sent.label)) << ", \"bytes\": " << sent.bytes
        << ", \"fingerprint\": " << JsonUtf8String(sent.fingerprint) << ", \"ok\": " << sent.accepted
        << ", \"error\": " << sent.rejected << ", \"none\": " << sent.unanswered << ", \"resends\": " << sent.resends
        << "}";
  }
  out << "], \"tables\": [";
  for (std::size_t index = 0; index < report.tables.size(); ++index) {
    out << (index == 0 ? "" : ", ") << "{\"name\": " << JsonUtf8String(report.tables[index].name)
        << ", \"answer\": " << JsonUtf8String(report.tables[index].answer) << "}";
  }
  out << "], \"lines\": [";
  for (std::size_t index = 0; index < report.lines.size(); ++index) {
    out << (index == 0 ? "" : ", ") << JsonUtf8String(report.lines[index]);
  }
  out << "]}";
}

// Takes no positional arguments; reads --limit, --site, --json and the home folder, then prints
// runs from the history database in one of two layouts.
int RunHistory(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  if (!args.positional.empty()) {
    err << "signctl history: unexpected '" << args.positional.front() << "'\nusage: signctl " << kHistoryCommand.usage
        << "\n";
    return kExitUsage;
  }
  int limit = kDefaultRuns;
  if (const auto text = args.Option("--limit")) {
    // Accepts 0 to 1,000,000; 0 is passed on to Runs, which the help text describes as all runs.
    const auto value = ParseInteger(*text, 0, 1'000'000);
    if (!value) {
      err << "signctl history: --limit takes a number of runs (0 for all), not '" << *text << "'\n";
      return kExitUsage;
    }
    limit = static_cast<int>(*value);
  }
  const std::optional<std::string> site =
      args.Option("--site") ? std::optional<std::string>(*args.Option("--site")) : std::nullopt;
  const bool json = args.Flag("--json");
  const std::filesystem::path home = HomeFolder(args);
  std::error_code missing;
  // The error_code overload keeps an unreadable path from throwing and treats it as missing; with
  // no history, JSON mode prints an empty list, text mode prints nothing, and both succeed.
  if (!std::filesystem::exists(home / kHistoryFileName, missing)) {
    out << (json ? "{\"runs\": []}\n" : "");
    return kExitOk;
  }
  OpenedHistory opened = HistoryDatabase::Open(home);
  // The notice is printed even when the database opened; a missing database ends with failure
  // after that notice.
  if (!opened.notice.empty()) err << "signctl history: " << opened.notice << "\n";
  if (!opened.database) return kExitFailure;
  const auto runs = opened.database->Runs(site, limit);
  if (!runs) {
    err << "signctl history: " << (home / kHistoryFileName).string() << ": " << runs.Reason() << "\n";
    return kExitFailure;
  }
  if (json) out << "{\"runs\": [";
  for (std::size_t index = 0; index < runs->size(); ++index) {
    const RunRow& run = (*runs)[index];
    // Each run's sites are fetched separately; a failure stops the command at once with a failure
    // status, keeping whatever was already printed.
    auto sites = opened.database->SitesOfRun(run.id);
    if (!sites) {
      err << "signctl history: " << (home / kHistoryFileName).string() << ": " << sites.Reason() << "\n";
      return kExitFailure;
    }
    // Runs narrows the runs to those with the site; this line narrows each run's sites, so only
    // that site's line is shown.
    if (site) std::erase_if(*sites, [&](const SiteRunRow& row) { return row.report.site != *site; });
    if (json) {
      // Every run after the first is preceded by a comma; "ended" becomes JSON null while a run
      // has no end time.
      out << (index == 0 ? "" : ", ") << "{\"id\": " << run.id
          << ", \"started\": " << JsonUtf8String(HistoryTime(run.start.started))
          << ", \"ended\": " << (run.ended ? JsonUtf8String(HistoryTime(*run.ended)) : "null")
          << ", \"program\": " << JsonUtf8String(run.start.program)
          << ", \"parallel\": " << (run.start.parallel ? "true" : "false")
          << ", \"scope\": " << JsonUtf8String(run.start.group ? "group" : "site")
          << ", \"target\": " << JsonUtf8String(run.start.target)
          << ", \"up_to_date_skipped\": " << run.start.upToDateSkipped
          << ", \"summary\": " << JsonUtf8String(run.summary) << ", \"sites\": [";
      for (std::size_t one = 0; one < sites->size(); ++one) {
        out << (one == 0 ? "" : ", ");
        PrintJsonSite((*sites)[one].report, out);
      }
      out << "]}";
      // In JSON mode the text layout below is skipped for this run.
      continue;
    }
    out << (index == 0 ? "" : "\n") << RunHeading(run) << "\n";
    std::size_t width = 0;
    // Pads every name to the longest name plus two spaces so the outcomes line up: with "A" and
    // "North", the width is 5, and the names become "A" plus six spaces and "North" plus two
    // spaces.
    for (const SiteRunRow& row : *sites) width = std::max(width, row.report.site.size());
    for (const SiteRunRow& row : *sites) {
      std::string name = row.report.site;
      name.resize(width + 2, ' ');
      out << "  " << name << SiteOutcomeLine(row.report) << "\n";
      // --lines adds the site's monitor lines, indented four spaces under its outcome.
      if (args.Flag("--lines")) {
        for (const std::string& line : row.report.lines) out << "    " << line << "\n";
      }
    }
  }
  if (json) out << "]}\n";
  return kExitOk;
}

}  // namespace

// Registers "history": --site, --limit and --home take values, and --json and --lines are flags.
const SubCommand kHistoryCommand{
    "history",
    "history [--site NAME] [--limit N] [--lines] [--home DIR] [--json]",
    "Prints the transmissions recorded in DIR/history.db (default: the program folder),\n"
    "newest first, at most N of them (default 20, 0 for all): when each ran, from which\n"
    "program, sequential or parallel, for which site or group, and what became of each of\n"
    "its sites (took everything, failed where and why, skipped by the check before\n"
    "sending, cancelled, not reached) with the port and where it led. --site lists only\n"
    "the runs that had the site NAME, and only its line. --lines adds each site's monitor\n"
    "lines as the run showed them. --json prints one object with every message and table\n"
    "sent, the answers, resends and fingerprints.\n",
    {"--site", "--limit", "--home"},
    {"--json", "--lines"},
    RunHistory,
};
