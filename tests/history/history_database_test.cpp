// history.db itself: what a run's records read back as, the last run that reached each site, a damaged
// file set aside, a database in use by another writer, and databases of the first version brought forward.
#include "history/history_database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "history/history_schema.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds a report with fixed port, destination, two messages, two tables and two monitor lines.
// Any result other than TookEverything also gets a failedAt and a reason, and fingerprint defaults
// to "f1".
SiteReport Report(const std::string& site, SiteResult result, const std::string& fingerprint = "f1") {
  SiteReport report;
  report.site = site;
  report.addressList = "Z00";
  report.port = 2;
  report.destination = "/dev/pts/7";
  report.result = result;
  report.fingerprint = fingerprint;
  report.tablesFingerprint = "t1";
  // Judging by the checks below, the fields read back as file, label, bytes, fingerprint,
  // accepted, rejected, unanswered and resends.
  report.messages = {{"a.msg", '%', 120, "m1", 2, 1, 0, 1}, {"b.msg", '&', 80, "m2", 1, 0, 1, 0}};
  report.tables = {{"sequence table", "OK"}, {"day schedule table", "ERROR"}};
  report.lines = {"--------------------------", " Site name............" + site};
  if (result != SiteResult::TookEverything) {
    report.failedAt = "message b.msg";
    report.reason = "1 block met silence";
  }
  return report;
}

// The fields read back as program signctl, parallel and group both true, the target, an
// up-to-date-skipped count of 1, and the start time.
RunStart Start(std::int64_t at, std::string target = "Coast") {
  return {std::string(kProgramSignctl), true, true, std::move(target), 1, at};
}

class HistoryDatabaseTest : public ::testing::Test {
 protected:
  // Expects a clean open (no notice and a database present) and moves the database out of the
  // result.
  HistoryDatabase OpenHere() {
    OpenedHistory opened = HistoryDatabase::Open(home_.Path());
    EXPECT_EQ(opened.notice, "");
    EXPECT_TRUE(opened.database.has_value());
    return std::move(*opened.database);
  }
  // A run of these sites; its id.
  std::int64_t RecordRun(HistoryDatabase& history, std::int64_t at, const std::vector<SiteReport>& sites) {
    SqlError error;
    const Result<std::int64_t> run = history.BeginRun(Start(at), error);
    EXPECT_TRUE(run.Ok()) << error.message;
    for (std::size_t index = 0; index < sites.size(); ++index) {
      EXPECT_FALSE(history.RecordSite(*run, static_cast<int>(index), at + 10, sites[index]).Failed());
    }
    EXPECT_FALSE(history.EndRun(*run, at + 20, "Transmit over: done.").Failed());
    return *run;
  }

  TempFolder home_;
};

TEST_F(HistoryDatabaseTest, ARunReadsBackAsItWasRecorded) {
  HistoryDatabase history = OpenHere();
  const std::int64_t run =
      RecordRun(history, 1000, {Report("North", SiteResult::TookEverything), Report("South", SiteResult::Stopped)});
  // No site filter and limit 0; the later cases show that 0 returns every run.
  const auto runs = history.Runs(std::nullopt, 0);
  ASSERT_TRUE(runs.Ok()) << runs.Reason();
  ASSERT_EQ(runs->size(), 1u);
  const RunRow& row = runs->front();
  EXPECT_EQ(row.id, run);
  EXPECT_EQ(row.start.program, kProgramSignctl);
  EXPECT_TRUE(row.start.parallel);
  EXPECT_TRUE(row.start.group);
  EXPECT_EQ(row.start.target, "Coast");
  EXPECT_EQ(row.start.upToDateSkipped, 1);
  EXPECT_EQ(row.start.started, 1000);
  EXPECT_EQ(row.ended, 1020);
  EXPECT_EQ(row.summary, "Transmit over: done.");
  // Two sites were recorded, and only North took everything.
  EXPECT_EQ(row.sites, 2);
  EXPECT_EQ(row.tookEverything, 1);

  const auto sites = history.SitesOfRun(run);
  ASSERT_TRUE(sites.Ok()) << sites.Reason();
  ASSERT_EQ(sites->size(), 2u);
  // Built by the same helper, so it carries the failedAt and reason that a Stopped report gets.
  const SiteReport expected = Report("South", SiteResult::Stopped);
  const SiteReport& south = (*sites)[1].report;
  EXPECT_EQ((*sites)[1].position, 1);
  EXPECT_EQ((*sites)[1].recorded, 1010);
  EXPECT_EQ(south.site, "South");
  EXPECT_EQ(south.result, SiteResult::Stopped);
  EXPECT_EQ(south.port, 2);
  EXPECT_EQ(south.destination, "/dev/pts/7");
  EXPECT_EQ(south.failedAt, expected.failedAt);
  EXPECT_EQ(south.reason, expected.reason);
  EXPECT_EQ(south.fingerprint, "f1");
  EXPECT_EQ(south.tablesFingerprint, "t1");
  EXPECT_EQ(south.lines, expected.lines);
  ASSERT_EQ(south.messages.size(), 2u);
  EXPECT_EQ(south.messages[0].file, "a.msg");
  EXPECT_EQ(south.messages[0].label, '%');
  EXPECT_EQ(south.messages[0].bytes, 120u);
  EXPECT_EQ(south.messages[0].fingerprint, "m1");
  EXPECT_EQ(south.messages[0].accepted, 2);
  EXPECT_EQ(south.messages[0].rejected, 1);
  EXPECT_EQ(south.messages[0].resends, 1);
  EXPECT_EQ(south.messages[1].unanswered, 1);
  ASSERT_EQ(south.tables.size(), 2u);
  EXPECT_EQ(south.tables[1].name, "day schedule table");
  EXPECT_EQ(south.tables[1].answer, "ERROR");
}

TEST_F(HistoryDatabaseTest, RunsComeNewestFirstAndCanBeLimitedToASite) {
  HistoryDatabase history = OpenHere();
  // Runs start at 1000, 2000 and 3000 and come back newest first. Limit 2 keeps the two newest,
  // "North" keeps the first and third runs, and an unknown site gives an empty list.
  const std::int64_t first = RecordRun(history, 1000, {Report("North", SiteResult::TookEverything)});
  const std::int64_t second = RecordRun(history, 2000, {Report("South", SiteResult::TookEverything)});
  const std::int64_t third = RecordRun(history, 3000, {Report("North", SiteResult::NotEverything)});
  struct Case {
    std::optional<std::string> site;
    int limit;
    std::vector<std::int64_t> expected;
  };
  const Case cases[] = {
      {std::nullopt, 0, {third, second, first}},
      {std::nullopt, 2, {third, second}},
      {"North", 0, {third, first}},
      {"Nowhere", 0, {}},
  };
  for (const Case& c : cases) {
    const auto runs = history.Runs(c.site, c.limit);
    ASSERT_TRUE(runs.Ok());
    std::vector<std::int64_t> ids;
    for (const RunRow& run : *runs) ids.push_back(run.id);
    EXPECT_EQ(ids, c.expected) << c.site.value_or("all") << " limit " << c.limit;
  }
}

TEST_F(HistoryDatabaseTest, TheLastRunThatReachedASiteIsItsNewestSentRecord) {
  HistoryDatabase history = OpenHere();
  // In the second run North was skipped, so its last reached run is the first one, with
  // fingerprint "old". South's stop still counts as reached, so it shows s2. West was only skipped
  // and East only not reached, so neither appears, and neither does Nowhere; that leaves 2
  // entries.
  RecordRun(history, 1000,
            {Report("North", SiteResult::TookEverything, "old"), Report("South", SiteResult::TookEverything, "s1"),
             Report("West", SiteResult::Skipped)});
  // Skipped and not reached leave the sign as the run before left it; a cancelled run reached it.
  RecordRun(history, 2000,
            {Report("North", SiteResult::Skipped, "new"), Report("South", SiteResult::Stopped, "s2"),
             Report("East", SiteResult::NotReached)});
  const auto last = history.LastReached({"North", "South", "West", "East", "Nowhere"});
  ASSERT_TRUE(last.Ok()) << last.Reason();
  ASSERT_EQ(last->size(), 2u);
  EXPECT_EQ(last->at("North").report.fingerprint, "old");
  EXPECT_EQ(last->at("South").report.result, SiteResult::Stopped);
  EXPECT_EQ(last->at("South").report.fingerprint, "s2");
  // What it was sent is counted, and read when asked for.
  SiteRunRow north = last->at("North");
  EXPECT_EQ(north.messagesSent, 2);
  EXPECT_TRUE(north.report.messages.empty());
  ASSERT_TRUE(history.ReadSends(north).Ok());
  EXPECT_EQ(north.report.messages.size(), 2u);
  EXPECT_EQ(north.report.tables.size(), 2u);
}

TEST_F(HistoryDatabaseTest, ADamagedFileIsSetAsideAndANewHistoryStarts) {
  // A file of one repeated byte, which SQLite cannot read as a database.
  const std::vector<std::uint8_t> garbage(8192, 0x5A);
  // In round 2 the name taken in round 1 is already in use, so the damaged file is kept under ".2"
  // instead.
  for (int round = 1; round <= 2; ++round) {
    WriteBytes(home_ / "history.db", garbage);
    // A log file beside the damaged database, which must not be replayed into the new one.
    WriteBytes(home_ / "history.db-wal", Bytes("not a log"));
    OpenedHistory opened = HistoryDatabase::Open(home_.Path());
    const std::string kept = round == 1 ? "history.db.damaged" : "history.db.damaged.2";
    ASSERT_TRUE(opened.database.has_value()) << opened.notice;
    EXPECT_EQ(opened.notice, "The transmission history " + (home_ / "history.db").string() +
                                 " was damaged; it is kept as " + kept + " and a new history starts.");
    EXPECT_EQ(ReadBytes(home_ / kept), garbage);
    // Its log goes with it, or SQLite dropped it: none of it is played into the new one.
    EXPECT_NE(ReadBytes(home_ / "history.db-wal"), Bytes("not a log"));
    RecordRun(*opened.database, 1000, {Report("North", SiteResult::TookEverything)});
    const auto runs = opened.database->Runs(std::nullopt, 0);
    ASSERT_TRUE(runs.Ok());
    EXPECT_EQ(runs->size(), 1u);
  }
}

TEST_F(HistoryDatabaseTest, AHistoryThatCannotBeOpenedSaysSoAndRecordsNothing) {
  // A directory at the database path makes the open fail.
  std::filesystem::create_directory(home_ / "history.db");
  OpenedHistory opened = HistoryDatabase::Open(home_.Path());
  EXPECT_FALSE(opened.database.has_value());
  // rfind with position 0 is a starts-with check for the fixed prefix of the notice.
  EXPECT_EQ(opened.notice.rfind("The transmission history " + (home_ / "history.db").string() + " cannot be used (", 0),
            0u)
      << opened.notice;
  // Said alike to a transmission and to a look at the states; the transmission adds what it means for it.
  EXPECT_EQ(opened.notice.back(), '.') << opened.notice;
  // A file that cannot be opened is not treated as damaged, so it is not renamed.
  EXPECT_TRUE(std::filesystem::is_directory(home_ / "history.db")) << "nothing is set aside";
}

TEST_F(HistoryDatabaseTest, AWriterHeldUpByAnotherWriterBeyondTheTimeoutFailsAsUnavailable) {
  HistoryDatabase holder = OpenHere();
  // The open transaction on holder keeps other from getting the write lock.
  SqlTransaction held(holder.Connection());
  ASSERT_FALSE(held.Error().Failed());
  // A second opener with a timeout of 50, so BeginRun gives up quickly with Unavailable.
  OpenedHistory other = HistoryDatabase::Open(home_.Path(), 50);
  ASSERT_TRUE(other.database.has_value()) << other.notice;
  SqlError error;
  EXPECT_FALSE(other.database->BeginRun(Start(1000), error).Ok());
  EXPECT_EQ(error.kind, SqlFailure::Unavailable);
  // Readers are not held up by a writer.
  EXPECT_TRUE(other.database->Runs(std::nullopt, 0).Ok());
}

TEST_F(HistoryDatabaseTest, ADatabaseOfTheFirstVersionIsBroughtForwardKeepingItsRuns) {
  {
    // Builds a version-1 database directly and fills it with run 7, site run 3 and one message
    // send. The braces close this connection before OpenHere reopens the file.
    SqlError error;
    std::optional<SqlConnection> first = SqlConnection::Open(home_ / "history.db", error);
    ASSERT_TRUE(first.has_value()) << error.message;
    ASSERT_FALSE(MigrateHistory(*first, 1).Failed());
    int version = 0;
    ASSERT_FALSE(ReadHistoryVersion(*first, version).Failed());
    ASSERT_EQ(version, 1);
    ASSERT_FALSE(first
                     ->Execute("INSERT INTO runs(id, started, ended, program, mode, scope, target) "
                               "VALUES (7, 1000, 1100, 'signctl', 'sequential', 'site', 'North');"
                               "INSERT INTO site_runs(id, run_id, position, recorded, site, address_list, port, "
                               "destination, outcome, failed_at, reason, fingerprint, tables_fingerprint) "
                               "VALUES (3, 7, 0, 1050, 'North', 'Z00', 1, 'COM1', 'took everything', '', '', 'f', 't');"
                               "INSERT INTO message_sends VALUES (3, 0, 'a.msg', '%', 100, 'm', 1, 0, 0, 0);")
                     .Failed());
  }
  // Opening the file brings it forward to CurrentHistoryVersion.
  HistoryDatabase history = OpenHere();
  int version = 0;
  ASSERT_FALSE(ReadHistoryVersion(history.Connection(), version).Failed());
  EXPECT_EQ(version, CurrentHistoryVersion());
  const auto last = history.LastReached({"North"});
  ASSERT_TRUE(last.Ok()) << last.Reason();
  ASSERT_EQ(last->count("North"), 1u);
  // Run 7's record survives the upgrade. Its one message send is counted, and its lines are empty
  // because the version-1 insert had none.
  EXPECT_EQ(last->at("North").report.fingerprint, "f");
  EXPECT_EQ(last->at("North").messagesSent, 1);
  EXPECT_TRUE(last->at("North").report.lines.empty());
  // The new version's columns take new records.
  const std::int64_t run = RecordRun(history, 2000, {Report("North", SiteResult::TookEverything)});
  const auto sites = history.SitesOfRun(run);
  ASSERT_TRUE(sites.Ok());
  // Records made after the upgrade keep the two monitor lines that Report gives.
  EXPECT_EQ(sites->front().report.lines.size(), 2u);
}

TEST_F(HistoryDatabaseTest, ADatabaseOfALaterVersionIsLeftAlone) {
  {
    HistoryDatabase history = OpenHere();
    // Stamps the schema as version 99 and closes it at the brace.
    ASSERT_FALSE(history.Connection().Execute("UPDATE schema_version SET version = 99").Failed());
  }
  // The newer file is refused with a notice naming 99, and it is not set aside as damaged.
  OpenedHistory opened = HistoryDatabase::Open(home_.Path());
  EXPECT_FALSE(opened.database.has_value());
  EXPECT_NE(opened.notice.find("it was written by a newer version (99)"), std::string::npos) << opened.notice;
  EXPECT_FALSE(std::filesystem::exists(home_ / "history.db.damaged"));
}

}  // namespace
