// history.db's schema as a list of migrations: version n is reached by applying the first n of them.
#include "history/history_schema.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> kMigrations{
    // 1: runs, the sites each run reached, and the messages and tables each site was sent.
    R"(
CREATE TABLE runs(
  id INTEGER PRIMARY KEY,
  started INTEGER NOT NULL,           -- seconds since 1970 (UTC)
  ended INTEGER,                      -- none while the run goes on, or when it never ended
  program TEXT NOT NULL,              -- 'Panel Scheduler' or 'signctl'
  mode TEXT NOT NULL,                 -- 'sequential' or 'parallel'
  scope TEXT NOT NULL,                -- 'site' or 'group'
  target TEXT NOT NULL,               -- the site's or the group's name
  up_to_date_skipped INTEGER NOT NULL DEFAULT 0,
  summary TEXT NOT NULL DEFAULT ''
);
CREATE TABLE site_runs(
  id INTEGER PRIMARY KEY,
  run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,          -- the site's place in the run
  recorded INTEGER NOT NULL,          -- when its record was written, after its tables
  site TEXT NOT NULL,
  address_list TEXT NOT NULL,
  port INTEGER NOT NULL,              -- COM number, 0 when none was used
  destination TEXT NOT NULL,          -- where the port led
  outcome TEXT NOT NULL,              -- 'took everything', 'failed', 'skipped', 'cancelled', 'not reached'
  failed_at TEXT NOT NULL,
  reason TEXT NOT NULL,
  fingerprint TEXT NOT NULL,          -- of everything the site's transmission sends; '' when not all was encoded
  tables_fingerprint TEXT NOT NULL
);
CREATE TABLE message_sends(
  site_run_id INTEGER NOT NULL REFERENCES site_runs(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  file TEXT NOT NULL,
  label TEXT NOT NULL,
  bytes INTEGER NOT NULL,
  fingerprint TEXT NOT NULL,
  answers_ok INTEGER NOT NULL,
  answers_error INTEGER NOT NULL,
  answers_none INTEGER NOT NULL,
  resends INTEGER NOT NULL,
  PRIMARY KEY(site_run_id, position)
);
CREATE TABLE table_sends(
  site_run_id INTEGER NOT NULL REFERENCES site_runs(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  answer TEXT NOT NULL,               -- 'OK', 'ERROR' or 'none'
  PRIMARY KEY(site_run_id, position)
);
)",
    // 2: each site's monitor lines, as the run showed them; the last run of a site found without a scan.
    R"(
ALTER TABLE site_runs ADD COLUMN lines TEXT NOT NULL DEFAULT '';
CREATE INDEX site_runs_by_site ON site_runs(site, id);
)",
    // 3: a site's last run that reached its sign found without a look at the runs that did not.
    R"(
CREATE INDEX site_runs_reached ON site_runs(site, id) WHERE outcome IN ('took everything', 'failed', 'cancelled');
)",
};

constexpr std::string_view kVersionTable = "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)";

}  // namespace

int CurrentHistoryVersion() { return static_cast<int>(kMigrations.size()); }

SqlError ReadHistoryVersion(SqlConnection& connection, int& version) {
  version = 0;
  SqlStatement exists(connection,
                      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
  if (!exists.Step()) return exists.Error();
  if (exists.Integer(0) == 0) return {};
  SqlStatement stored(connection, "SELECT max(version) FROM schema_version");
  if (!stored.Step()) return stored.Error();
  version = static_cast<int>(stored.Integer(0));
  return {};
}

SqlError MigrateHistory(SqlConnection& connection, int target) {
  // A current database is only read: no write lock is taken, and a read-only one serves its readers.
  int found = 0;
  if (SqlError read = ReadHistoryVersion(connection, found); read.Failed() || found >= target) return read;
  for (;;) {
    SqlTransaction transaction(connection);
    if (transaction.Error().Failed()) return transaction.Error();
    int version = 0;
    if (SqlError read = ReadHistoryVersion(connection, version); read.Failed()) return read;
    if (version >= target) return {};
    if (SqlError created = connection.Execute(kVersionTable); created.Failed()) return created;
    if (SqlError migrated = connection.Execute(kMigrations[static_cast<std::size_t>(version)]); migrated.Failed()) {
      return migrated;
    }
    if (SqlError cleared = connection.Execute("DELETE FROM schema_version"); cleared.Failed()) return cleared;
    SqlStatement stamp(connection, "INSERT INTO schema_version(version) VALUES (?1)");
    stamp.Bind(1, static_cast<std::int64_t>(version + 1));
    if (SqlError stamped = stamp.Run(); stamped.Failed()) return stamped;
    if (SqlError committed = transaction.Commit(); committed.Failed()) return committed;
  }
}
