// history.db beside group.dat: the transmissions that ran and what each site was sent, shared by Panel
// Scheduler and signctl running at once (write-ahead log, a busy timeout, short write transactions).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/sqlite_handle.h"
#include "scheduler/transmit/site_report.h"

inline constexpr const char* kHistoryFileName = "history.db";
inline constexpr const char* kHistoryDamagedName = "history.db.damaged";
// How long a write waits for another program's write to end before the run goes unrecorded.
inline constexpr int kHistoryBusyTimeoutMs = 2000;

inline constexpr std::string_view kProgramPanelScheduler = "Panel Scheduler";
inline constexpr std::string_view kProgramSignctl = "signctl";

// How a run was started.
struct RunStart {
  std::string program;  // kProgramPanelScheduler or kProgramSignctl
  bool parallel = false;
  bool group = false;  // a group's sites, or one site
  std::string target;  // the group's or the site's name, UTF-8
  int upToDateSkipped = 0;
  std::int64_t started = 0;  // seconds since 1970
};

// A run as the history lists it.
struct RunRow {
  std::int64_t id = 0;
  RunStart start;
  std::optional<std::int64_t> ended;  // none when it never ended (the program ended first)
  std::string summary;
  int sites = 0;           // sites recorded
  int tookEverything = 0;  // of them, those that took everything
};

// One site's record in a run.
struct SiteRunRow {
  std::int64_t id = 0;
  std::int64_t runId = 0;
  int position = 0;
  std::int64_t recorded = 0;  // when the record was written, after the site's tables
  SiteReport report;
  int messagesSent = 0;  // its message records, also while report.messages is not read
};

// The words the history stores for a site's result, and back.
std::string_view OutcomeText(SiteResult result);
std::optional<SiteResult> OutcomeOfText(std::string_view text);
// Whether a site's record says the run reached the sign: it took everything, failed, or was cancelled while sent.
bool ReachedSign(SiteResult result);

struct OpenedHistory;

class HistoryDatabase {
 public:
  // Opens folder/history.db, creating it or bringing it to the current version. A damaged file (SQLite
  // finds it corrupt, or not a database) is renamed history.db.damaged (.damaged.2, ... when taken) with
  // its log, and a new history starts. A busy, locked, read-only or newer database gives none.
  static OpenedHistory Open(const std::filesystem::path& folder, int busyTimeoutMs = kHistoryBusyTimeoutMs);
  // Sets a damaged history.db aside, unless another program did so first and a sound one is there now;
  // the name it is kept under, or none.
  static std::optional<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& folder);

  // Writing; each is one transaction.
  Result<std::int64_t> BeginRun(const RunStart& start, SqlError& error);
  SqlError RecordSite(std::int64_t run, int position, std::int64_t recorded, const SiteReport& report);
  SqlError EndRun(std::int64_t run, std::int64_t ended, std::string_view summary);

  // Reading. Runs newest first, at most limit of them (0: all), only those that reached site when given.
  Result<std::vector<RunRow>> Runs(const std::optional<std::string>& site, int limit);
  // The site records of a run in its order, with their messages, tables and lines.
  Result<std::vector<SiteRunRow>> SitesOfRun(std::int64_t run);
  // Each named site's newest record of a run that reached its sign, by site name, without its lines, messages
  // and tables; a site no run reached is left out.
  Result<std::map<std::string, SiteRunRow>> LastReached(const std::vector<std::string>& sites);
  // Fills the messages and tables of a record read without them.
  Status ReadSends(SiteRunRow& row);

  SqlConnection& Connection() { return connection_; }

 private:
  explicit HistoryDatabase(SqlConnection connection) : connection_(std::move(connection)) {}
  // Fills the messages and tables of records read by id.
  Status ReadSendsById(std::map<std::int64_t, SiteRunRow*>& byId);

  SqlConnection connection_;
};

struct OpenedHistory {
  std::optional<HistoryDatabase> database;  // none when the history cannot be used now
  std::string notice;  // what the user is to be told once: a damaged file set aside, or why nothing is recorded
};
