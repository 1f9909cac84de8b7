// Opening history.db (setting a damaged one aside), and writing runs and site records.
#include "history/history_database.h"

#include <array>
#include <chrono>
#include <system_error>

#include "history/history_schema.h"
#include "model/file_lock.h"

namespace {

// OutcomeText indexes this array by the SiteResult value, so its order must follow the enum's
// order. These words are what site_runs.outcome holds, and history_reading.cpp matches them
// literally in kReachedOutcomes, so renaming one leaves older records unreadable.
constexpr std::array<std::string_view, 5> kOutcomeTexts{"took everything", "failed", "skipped", "cancelled",
                                                        "not reached"};
// SQLite's side files for a database: the write-ahead log, its shared-memory index and the
// rollback journal. They are named by appending a suffix to the database's path.
constexpr std::array kLogSuffixes{"-wal", "-shm", "-journal"};

// Brings a connection to use: busy timeout, write-ahead log, foreign keys, the current schema.
SqlError Prepare(SqlConnection& connection, int busyTimeoutMs) {
  // busy_timeout comes first so that the later statements wait up to busyTimeoutMs on another
  // program's lock instead of failing at once. journal_mode = WAL stays in the file, but
  // synchronous and foreign_keys hold only for this connection, so every open must repeat them.
  for (const std::string_view pragma :
       {"PRAGMA busy_timeout = " + std::to_string(busyTimeoutMs), std::string("PRAGMA journal_mode = WAL"),
        std::string("PRAGMA synchronous = NORMAL"), std::string("PRAGMA foreign_keys = ON")}) {
    // The first failure stops preparation and is returned unchanged, so Open can still see its
    // kind (Damaged or not).
    if (SqlError error = connection.Execute(pragma); error.Failed()) return error;
  }
  if (SqlError error = MigrateHistory(connection); error.Failed()) return error;
  int version = 0;
  if (SqlError error = ReadHistoryVersion(connection, version); error.Failed()) return error;
  // A file from a newer program is refused as Unavailable rather than Damaged, so Open leaves it
  // in place instead of setting it aside.
  if (version > CurrentHistoryVersion()) {
    return {SqlFailure::Unavailable, "it was written by a newer version (" + std::to_string(version) + ")"};
  }
  return {};
}

// Gives a connection only when both the open and the preparation succeeded; otherwise error says
// why, and a half-prepared connection is dropped on return.
std::optional<SqlConnection> OpenPrepared(const std::filesystem::path& file, SqlError& error,
                                          int busyTimeoutMs = kHistoryBusyTimeoutMs) {
  std::optional<SqlConnection> connection = SqlConnection::Open(file, error);
  if (!connection) return std::nullopt;
  error = Prepare(*connection, busyTimeoutMs);
  if (error.Failed()) return std::nullopt;
  return connection;
}

// history.db.damaged, then .damaged.2, .damaged.3, ...: a name no file has yet.
std::optional<std::filesystem::path> FreeDamagedName(const std::filesystem::path& folder) {
  // Number 1 is the bare name and later numbers append ".N". For example, with history.db.damaged
  // and history.db.damaged.2 present, the result is history.db.damaged.3. When 999 names are
  // taken, the result is none and the damaged file stays where it is.
  for (int number = 1; number < 1000; ++number) {
    std::filesystem::path name = folder / kHistoryDamagedName;
    if (number > 1) name += "." + std::to_string(number);
    std::error_code error;
    // symlink_status makes a dangling symlink count as taken, so the rename never lands on it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(name, error))) return name;
  }
  return std::nullopt;
}

}  // namespace

// result must be one of the five enumerators; any other value reads past the array.
std::string_view OutcomeText(SiteResult result) { return kOutcomeTexts[static_cast<std::size_t>(result)]; }

// Inverse of OutcomeText by linear search. A word this version does not know gives none, and
// ReadSiteRow then skips that record.
std::optional<SiteResult> OutcomeOfText(std::string_view text) {
  for (std::size_t index = 0; index < kOutcomeTexts.size(); ++index) {
    if (kOutcomeTexts[index] == text) return static_cast<SiteResult>(index);
  }
  return std::nullopt;
}

// Must name the same results whose words appear in kReachedOutcomes, because LastReached filters
// by those words in SQL.
bool ReachedSign(SiteResult result) {
  return result == SiteResult::TookEverything || result == SiteResult::NotEverything || result == SiteResult::Stopped;
}

std::optional<std::filesystem::path> HistoryDatabase::SetAsideDamaged(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kHistoryFileName;
  // Two programs finding the damage at once: the second finds a sound database and leaves it.
  const auto lock = FileLock::Beside(file, std::chrono::milliseconds(kHistoryBusyTimeoutMs));
  // Without the lock within the timeout, nothing is moved.
  if (!lock) return std::nullopt;
  {
    SqlError error;
    // The probe connection is a temporary, so it is closed before the rename. A file that now
    // opens, or that fails for any reason other than damage, is left alone.
    if (OpenPrepared(file, error) || error.kind != SqlFailure::Damaged) return std::nullopt;
  }
  const std::optional<std::filesystem::path> aside = FreeDamagedName(folder);
  if (!aside) return std::nullopt;
  std::error_code error;
  // If the rename fails, none is returned and the logs are not touched.
  std::filesystem::rename(file, *aside, error);
  if (error) return std::nullopt;
  // The log belongs to the damaged file: beside a new database it would be played into it.
  for (const char* suffix : kLogSuffixes) {
    std::filesystem::path log = file;
    log += suffix;
    std::filesystem::path keptLog = *aside;
    keptLog += suffix;
    // A log is moved only when it is there, under the kept name plus the same suffix.
    if (std::filesystem::exists(std::filesystem::symlink_status(log, error))) {
      std::filesystem::rename(log, keptLog, error);
    }
  }
  return aside;
}

OpenedHistory HistoryDatabase::Open(const std::filesystem::path& folder, int busyTimeoutMs) {
  const std::filesystem::path file = folder / kHistoryFileName;
  OpenedHistory opened;
  SqlError error;
  std::optional<SqlConnection> connection = OpenPrepared(file, error, busyTimeoutMs);
  // Only a Damaged failure leads to setting the file aside and a single retry. Busy, locked or
  // newer files fall straight through to the notice below.
  if (!connection && error.kind == SqlFailure::Damaged) {
    const std::optional<std::filesystem::path> aside = SetAsideDamaged(folder);
    if (aside) {
      opened.notice = "The transmission history " + file.string() + " was damaged; it is kept as " +
                      aside->filename().string() + " and a new history starts.";
    }
    // The retry runs even when nothing was set aside. If it fails, the notice below replaces the
    // set-aside notice.
    connection = OpenPrepared(file, error, busyTimeoutMs);
  }
  if (!connection) {
    opened.notice = "The transmission history " + file.string() + " cannot be used (" + error.message + ").";
    return opened;
  }
  opened.database = HistoryDatabase(std::move(*connection));
  return opened;
}

Result<std::int64_t> HistoryDatabase::BeginRun(const RunStart& start, SqlError& error) {
  SqlStatement insert(connection_,
                      "INSERT INTO runs(started, program, mode, scope, target, up_to_date_skipped) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  // mode and scope are stored as words that Runs compares with "parallel" and "group" when reading
  // back.
  insert.Bind(1, start.started)
      .Bind(2, start.program)
      .Bind(3, std::string_view(start.parallel ? "parallel" : "sequential"))
      .Bind(4, std::string_view(start.group ? "group" : "site"))
      .Bind(5, start.target)
      .Bind(6, static_cast<std::int64_t>(start.upToDateSkipped));
  error = insert.Run();
  if (error.Failed()) return Failure{error.message};
  // The new row's id is the run id that RecordSite and EndRun take. ended stays NULL until EndRun,
  // so Runs reports a run that never ended with no ended time.
  return connection_.LastInsertId();
}

SqlError HistoryDatabase::RecordSite(std::int64_t run, int position, std::int64_t recorded, const SiteReport& report) {
  // The site row, its messages and its tables form one transaction. Any failure returns before
  // Commit, leaving the transaction uncommitted.
  SqlTransaction transaction(connection_);
  if (transaction.Error().Failed()) return transaction.Error();
  std::string lines;
  // Each line ends in '\n', and ReadSiteRow splits on it. A line that itself holds '\n' therefore
  // reads back as two lines.
  for (const std::string& line : report.lines) lines.append(line).append("\n");
  SqlStatement site(connection_,
                    "INSERT INTO site_runs(run_id, position, recorded, site, address_list, port, destination, outcome, "
                    "failed_at, reason, fingerprint, tables_fingerprint, lines) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
  site.Bind(1, run)
      .Bind(2, static_cast<std::int64_t>(position))
      .Bind(3, recorded)
      .Bind(4, report.site)
      .Bind(5, report.addressList)
      .Bind(6, static_cast<std::int64_t>(report.port))
      .Bind(7, report.destination)
      .Bind(8, OutcomeText(report.result))
      .Bind(9, report.failedAt)
      .Bind(10, report.reason)
      .Bind(11, report.fingerprint)
      .Bind(12, report.tablesFingerprint)
      .Bind(13, lines);
  if (SqlError error = site.Run(); error.Failed()) return error;
  // This must be read right after the site insert, because each message and table insert changes
  // LastInsertId.
  const std::int64_t siteRun = connection_.LastInsertId();
  SqlStatement message(connection_,
                       "INSERT INTO message_sends(site_run_id, position, file, label, bytes, fingerprint, answers_ok, "
                       "answers_error, answers_none, resends) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  for (std::size_t index = 0; index < report.messages.size(); ++index) {
    const MessageReport& sent = report.messages[index];
    // The prepared statement is reused, so it must be reset before each rebinding.
    message.Reset();
    // position is the list index, so reading with ORDER BY position restores the sent order. The
    // label is stored as one-character text.
    message.Bind(1, siteRun)
        .Bind(2, static_cast<std::int64_t>(index))
        .Bind(3, sent.file)
        .Bind(4, std::string_view(&sent.label, 1))
        .Bind(5, static_cast<std::int64_t>(sent.bytes))
        .Bind(6, sent.fingerprint)
        .Bind(7, static_cast<std::int64_t>(sent.accepted))
        .Bind(8, static_cast<std::int64_t>(sent.rejected))
        .Bind(9, static_cast<std::int64_t>(sent.unanswered))
        .Bind(10, static_cast<std::int64_t>(sent.resends));
    if (SqlError error = message.Run(); error.Failed()) return error;
  }
  SqlStatement table(connection_,
                     "INSERT INTO table_sends(site_run_id, position, name, answer) VALUES (?1, ?2, ?3, ?4)");
  for (std::size_t index = 0; index < report.tables.size(); ++index) {
    table.Reset();
    table.Bind(1, siteRun)
        .Bind(2, static_cast<std::int64_t>(index))
        .Bind(3, report.tables[index].name)
        .Bind(4, report.tables[index].answer);
    if (SqlError error = table.Run(); error.Failed()) return error;
  }
  // The commit's own result is the result of the whole record.
  return transaction.Commit();
}

SqlError HistoryDatabase::EndRun(std::int64_t run, std::int64_t ended, std::string_view summary) {
  SqlStatement update(connection_, "UPDATE runs SET ended = ?2, summary = ?3 WHERE id = ?1");
  update.Bind(1, run).Bind(2, ended).Bind(3, summary);
  return update.Run();
}
