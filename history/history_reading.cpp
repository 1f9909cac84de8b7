// Reading history.db: the runs newest first, the sites of a run, and each site's last run that reached it.
#include <sstream>

#include "history/history_database.h"

namespace {

// The trailing comma is deliberate: the caller appends the fifteenth column, either lines or ''.
// Columns 0 to 14 must stay in the order ReadSiteRow reads them, and column 13 counts the record's
// message_sends rows.
constexpr std::string_view kSiteColumns =
    "id, run_id, position, recorded, site, address_list, port, destination, outcome, failed_at, reason, fingerprint, "
    "tables_fingerprint, (SELECT count(*) FROM message_sends m WHERE m.site_run_id = site_runs.id), ";
// Must hold the OutcomeText words of exactly the results that ReachedSign accepts.
constexpr std::string_view kReachedOutcomes = "('took everything', 'failed', 'cancelled')";

Failure FailureOf(const SqlStatement& statement) { return Failure{statement.Error().message}; }

// A site record from a row of kSiteColumns and its lines (or ''); false for an outcome this version does not know.
bool ReadSiteRow(const SqlStatement& row, SiteRunRow& site) {
  // The outcome is checked before any field is written, so a refused row leaves site as it was. An
  // empty lines text gives no lines.
  const std::optional<SiteResult> result = OutcomeOfText(row.Text(8));
  if (!result) return false;
  site.id = row.Integer(0);
  site.runId = row.Integer(1);
  site.position = static_cast<int>(row.Integer(2));
  site.recorded = row.Integer(3);
  SiteReport& report = site.report;
  report.site = row.Text(4);
  report.addressList = row.Text(5);
  report.port = static_cast<int>(row.Integer(6));
  report.destination = row.Text(7);
  report.result = *result;
  report.failedAt = row.Text(9);
  report.reason = row.Text(10);
  report.fingerprint = row.Text(11);
  report.tablesFingerprint = row.Text(12);
  site.messagesSent = static_cast<int>(row.Integer(13));
  std::istringstream lines(row.Text(14));
  for (std::string line; std::getline(lines, line);) report.lines.push_back(line);
  return true;
}

// Ids are joined by commas, so {7, 12} gives "7,12". They are integers only, which is why they are
// spliced straight into an IN (...) list instead of bound.
std::string IdList(const std::map<std::int64_t, SiteRunRow*>& byId) {
  std::string ids;
  for (const auto& [id, row] : byId) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  return ids;
}

}  // namespace

// The two subqueries count each run's site records and those that took everything. Ordering by id
// descending lists the newest inserted first. A limit of 0 or less adds no LIMIT.
Result<std::vector<RunRow>> HistoryDatabase::Runs(const std::optional<std::string>& site, int limit) {
  std::string sql =
      "SELECT r.id, r.started, r.ended, r.program, r.mode, r.scope, r.target, r.up_to_date_skipped, r.summary, "
      "(SELECT count(*) FROM site_runs s WHERE s.run_id = r.id), "
      "(SELECT count(*) FROM site_runs s WHERE s.run_id = r.id AND s.outcome = 'took everything') FROM runs r";
  if (site) sql += " WHERE EXISTS (SELECT 1 FROM site_runs s WHERE s.run_id = r.id AND s.site = ?1)";
  sql += " ORDER BY r.id DESC";
  if (limit > 0) sql += " LIMIT " + std::to_string(limit);
  SqlStatement query(connection_, sql);
  if (site) query.Bind(1, *site);
  std::vector<RunRow> runs;
  while (query.Step()) {
    RunRow& run = runs.emplace_back();
    run.id = query.Integer(0);
    run.start.started = query.Integer(1);
    // A NULL ended, left by a run that never reached EndRun, keeps run.ended empty.
    if (!query.IsNull(2)) run.ended = query.Integer(2);
    run.start.program = query.Text(3);
    run.start.parallel = query.Text(4) == "parallel";
    run.start.group = query.Text(5) == "group";
    run.start.target = query.Text(6);
    run.start.upToDateSkipped = static_cast<int>(query.Integer(7));
    run.summary = query.Text(8);
    run.sites = static_cast<int>(query.Integer(9));
    run.tookEverything = static_cast<int>(query.Integer(10));
  }
  // Step returns false both at the end and on an error, so the error is checked only after the
  // loop.
  if (query.Error().Failed()) return FailureOf(query);
  return runs;
}

Status HistoryDatabase::ReadSendsById(std::map<std::int64_t, SiteRunRow*>& byId) {
  if (byId.empty()) return {};
  const std::string ids = IdList(byId);
  // One query covers every record instead of one per record. Ordering by site_run_id and position
  // appends each record's messages in their sent order.
  SqlStatement messages(connection_,
                        "SELECT site_run_id, file, label, bytes, fingerprint, answers_ok, answers_error, answers_none, "
                        "resends FROM message_sends WHERE site_run_id IN (" +
                            ids + ") ORDER BY site_run_id, position");
  while (messages.Step()) {
    // The IN list limits rows to the ids in byId, so at() always finds the record. Messages are
    // appended to whatever the row already holds.
    MessageReport& sent = byId.at(messages.Integer(0))->report.messages.emplace_back();
    sent.file = messages.Text(1);
    const std::string label = messages.Text(2);
    // An empty stored label reads back as '\0'.
    sent.label = label.empty() ? '\0' : label.front();
    sent.bytes = static_cast<std::size_t>(messages.Integer(3));
    sent.fingerprint = messages.Text(4);
    sent.accepted = static_cast<int>(messages.Integer(5));
    sent.rejected = static_cast<int>(messages.Integer(6));
    sent.unanswered = static_cast<int>(messages.Integer(7));
    sent.resends = static_cast<int>(messages.Integer(8));
  }
  if (messages.Error().Failed()) return FailureOf(messages);
  SqlStatement tables(connection_, "SELECT site_run_id, name, answer FROM table_sends WHERE site_run_id IN (" + ids +
                                       ") ORDER BY site_run_id, position");
  while (tables.Step()) {
    byId.at(tables.Integer(0))->report.tables.push_back({tables.Text(1), tables.Text(2)});
  }
  if (tables.Error().Failed()) return FailureOf(tables);
  return {};
}

Result<std::vector<SiteRunRow>> HistoryDatabase::SitesOfRun(std::int64_t run) {
  SqlStatement query(connection_, "SELECT " + std::string(kSiteColumns) +
                                      "lines FROM site_runs WHERE run_id = ?1 ORDER BY position, id");
  query.Bind(1, run);
  std::vector<SiteRunRow> sites;
  while (query.Step()) {
    SiteRunRow row;
    if (ReadSiteRow(query, row)) sites.push_back(std::move(row));
  }
  if (query.Error().Failed()) return FailureOf(query);
  std::map<std::int64_t, SiteRunRow*> byId;
  // The pointers are taken only after sites has stopped growing; taking them earlier would leave
  // them dangling after a reallocation.
  for (SiteRunRow& site : sites) byId[site.id] = &site;
  // If the messages or tables cannot be read, the whole call fails, and no partly filled records
  // are returned.
  if (Status read = ReadSendsById(byId); !read) return Failure{read.Reason()};
  return sites;
}

Result<std::map<std::string, SiteRunRow>> HistoryDatabase::LastReached(const std::vector<std::string>& sites) {
  // The states compare what was sent, never the lines shown: they are left unread, and the messages too
  // until a site is found changed. Each site's record is found from the index of records that reached a
  // sign, however long the history has grown.
  SqlStatement query(connection_, "SELECT " + std::string(kSiteColumns) +
                                      "'' FROM site_runs WHERE id = (SELECT id FROM site_runs WHERE site = ?1 AND "
                                      "outcome IN " +
                                      std::string(kReachedOutcomes) + " ORDER BY id DESC LIMIT 1)");
  std::map<std::string, SiteRunRow> found;
  for (const std::string& site : sites) {
    query.Reset();
    query.Bind(1, site);
    SiteRunRow row;
    // A site with no reaching record adds no entry to the map. A failed step ends the call with
    // the error instead.
    if (!query.Step()) {
      if (query.Error().Failed()) return FailureOf(query);
      continue;
    }
    // The subquery picks only the three reached words, which OutcomeOfText knows, so a found row
    // is always kept.
    if (ReadSiteRow(query, row)) found[site] = std::move(row);
  }
  return found;
}

Status HistoryDatabase::ReadSends(SiteRunRow& row) {
  // A one-entry map lets a single record share the batch reader. Messages and tables are appended,
  // so this belongs on a row read without them.
  std::map<std::int64_t, SiteRunRow*> byId{{row.id, &row}};
  return ReadSendsById(byId);
}
