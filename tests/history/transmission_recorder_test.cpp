// Recording transmissions in history.db: every site of sequential and parallel runs, a history that cannot
// be used or is damaged, a writer held up in the middle of a run, and two processes recording at once.
#include "history/transmission_recorder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "history/history_database.h"
#include "scheduler/transmit/parallel_transmission.h"
#include "tests/support/test_messages.h"
#include "tests/support/transmit_fixture.h"

namespace {

// Fixture that runs transmissions through a TransmissionRecorder writing to history.db in the home
// folder, with a counter standing in for the clock so every recorded time is predictable.
class TransmissionRecorderTest : public TransmitFixture {
 protected:
  // Coast: North (COM 1) and South (COM 2), a message each; West, whose file is missing, is kept back.
  void Coast() {
    // The group is added first, then filled with sites 0, 1 and 2, the order in which Coast adds
    // North, South and West.
    ASSERT_TRUE(store_.AddGroup("Coast").Ok());
    for (const auto& [name, port] : {std::pair{"North", 1}, std::pair{"South", 2}, std::pair{"West", 1}}) {
      const int site = AddSite(name, "Z00", port);
      // West is given no message bytes, so its file never exists on disk.
      AddMessage(site, std::string(name) + ".msg",
                 std::string(name) == "West" ? nullptr : MessageWithPictures(name, {}).get());
    }
    ASSERT_TRUE(store_.SetGroup(1, "Coast", std::vector<int>{0, 1, 2}).Ok());
  }
  // Site 2, West, is listed as skipped, which the summary later reports as "skipped by the check".
  TransmitRequest GroupRequest() const {
    TransmitRequest request;
    request.scope = TransmitRequest::Scope::CurrentGroup;
    request.group = 1;
    request.site = 0;
    request.sendTime = false;
    request.homeFolder = home_.Path();
    request.skippedSites = {2};
    return request;
  }
  TransmitOutcome Record(const TransmitRequest& request, TransmitObserver& shown, bool parallel = false) {
    // Each reading of the clock adds one: the run's start reads 1001, then each site recorded and
    // the run's end read the next values.
    TransmissionRecorder recorder(shown, home_.Path(), RunStartOf(store_, request, kProgramPanelScheduler, parallel, 0),
                                  [this] { return ++clock_; });
    const RunTiming timing{.answerTimeoutMs = 100, .sliceMs = 20};
    // A sequential run shares port_; a parallel run gives each lane its own ScriptedPort with ten
    // replies.
    if (!parallel) return RunTransmission(port_, store_, request, recorder, timing);
    return RunParallelTransmission(
        [] {
          auto lane = std::make_unique<ScriptedPort>();
          for (int i = 0; i < 10; ++i) lane->Reply("O");
          return lane;
        },
        store_, request, recorder, timing);
  }
  // Opens the history, checks it holds `runs` runs, and returns the sites recorded for the first
  // run listed.
  std::vector<SiteRunRow> Recorded(std::size_t runs = 1) {
    OpenedHistory opened = HistoryDatabase::Open(home_.Path());
    EXPECT_TRUE(opened.database.has_value()) << opened.notice;
    if (!opened.database) return {};
    const auto listed = opened.database->Runs(std::nullopt, 0);
    EXPECT_EQ(listed->size(), runs);
    if (listed->empty()) return {};
    return *opened.database->SitesOfRun(listed->front().id);
  }
  // Five replies per site sent: one message without pictures and four tables, for North and South.
  void ReplyToTwoSites() {
    for (int i = 0; i < 2 * 5; ++i) port_.Reply("O");
  }

  // Starts at 1000 so that the first time recorded is 1001.
  ScriptedPort port_;
  std::int64_t clock_ = 1000;
};

TEST_F(TransmissionRecorderTest, ARunRecordsEverySiteWithWhatItWasSentAndTheMonitorsLines) {
  Coast();
  ReplyToTwoSites();
  const TransmitOutcome outcome = Record(GroupRequest(), observer_);
  EXPECT_EQ(outcome.sitesSent, 2);

  OpenedHistory opened = HistoryDatabase::Open(home_.Path());
  ASSERT_TRUE(opened.database.has_value());
  const auto runs = opened.database->Runs(std::nullopt, 0);
  ASSERT_EQ(runs->size(), 1u);
  const RunRow& run = runs->front();
  EXPECT_EQ(run.start.program, kProgramPanelScheduler);
  EXPECT_FALSE(run.start.parallel);
  EXPECT_TRUE(run.start.group);
  EXPECT_EQ(run.start.target, "Coast");
  EXPECT_EQ(run.start.started, 1001);
  // The start reads 1001, the three sites 1002 to 1004, and the end 1005.
  EXPECT_EQ(run.ended, 1005) << "three sites recorded between";
  EXPECT_EQ(run.summary,
            "Transmit over: 2 of 3 sites took every message and table.\nNot so: West (skipped by the check).");
  const auto sites = opened.database->SitesOfRun(run.id);
  ASSERT_EQ(sites->size(), 3u);
  const std::string names[] = {"North", "South", "West"};
  const SiteResult results[] = {SiteResult::TookEverything, SiteResult::TookEverything, SiteResult::Skipped};
  for (std::size_t index = 0; index < 3; ++index) {
    const SiteRunRow& row = (*sites)[index];
    EXPECT_EQ(row.report.site, names[index]);
    EXPECT_EQ(row.report.result, results[index]);
    // Rows come back in the order their sites were recorded, one clock step apart.
    EXPECT_EQ(row.recorded, 1002 + static_cast<std::int64_t>(index));
    // The monitor's lines of the site, as the observer was shown them.
    const auto first = std::find(observer_.lines.begin(), observer_.lines.end(), row.report.lines[1]);
    ASSERT_NE(first, observer_.lines.end());
    // The rest of the site's recorded lines must follow that line in the observer, in the same
    // order.
    EXPECT_TRUE(std::equal(row.report.lines.begin() + 1, row.report.lines.end(), first)) << names[index];
  }
  EXPECT_EQ((*sites)[0].report.messages.size(), 1u);
  EXPECT_EQ((*sites)[0].report.tables.size(), 4u);
  EXPECT_EQ((*sites)[1].report.port, 2);
  // A skipped site is still recorded, with the check's reason and no messages.
  EXPECT_EQ((*sites)[2].report.reason, "the check before sending found it cannot be sent");
  EXPECT_TRUE((*sites)[2].report.messages.empty());
}

// The lanes send from their own threads, but every row must still reach the history.
TEST_F(TransmissionRecorderTest, AParallelRunRecordsEverySiteFromTheCallingThread) {
  Coast();
  const TransmitOutcome outcome = Record(GroupRequest(), observer_, true);
  EXPECT_EQ(outcome.sitesSent, 2);
  const std::vector<SiteRunRow> sites = Recorded();
  ASSERT_EQ(sites.size(), 3u);
  std::vector<std::string> names;
  for (const SiteRunRow& row : sites) names.push_back(row.report.site);
  // The parallel order of sites is not fixed, so names are compared sorted.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"North", "South", "West"}));
  for (const SiteRunRow& row : sites) {
    if (row.report.site == "West") continue;
    EXPECT_EQ(row.report.result, SiteResult::TookEverything) << row.report.site;
    EXPECT_EQ(row.report.fingerprint.size(), 64u);
  }
}

TEST_F(TransmissionRecorderTest, AHistoryThatCannotBeUsedIsToldOnceAndTheRunGoesOn) {
  Coast();
  // A folder named history.db cannot be opened as a database.
  std::filesystem::create_directory(home_ / "history.db");
  ReplyToTwoSites();
  const TransmitOutcome outcome = Record(GroupRequest(), observer_);
  EXPECT_EQ(outcome.sitesSent, 2);
  // Exactly two messages: the notice is shown once, not once per site.
  ASSERT_EQ(observer_.messages.size(), 2u) << "the notice, then the summary";
  EXPECT_NE(observer_.messages[0].find("cannot be used ("), std::string::npos) << observer_.messages[0];
  EXPECT_NE(observer_.messages[0].find("). This transmission is not recorded."), std::string::npos);
}

TEST_F(TransmissionRecorderTest, ADamagedHistoryIsSetAsideAndTheRunIsRecordedInANewOne) {
  Coast();
  // 4096 bytes that are not a database take the history's place.
  WriteBytes(home_ / "history.db", std::vector<std::uint8_t>(4096, 0xEE));
  ReplyToTwoSites();
  const TransmitOutcome outcome = Record(GroupRequest(), observer_);
  EXPECT_EQ(outcome.sitesSent, 2);
  ASSERT_EQ(observer_.messages.size(), 2u);
  EXPECT_NE(observer_.messages[0].find("was damaged; it is kept as history.db.damaged and a new history starts."),
            std::string::npos)
      << observer_.messages[0];
  // The damaged file is kept byte for byte under the new name.
  EXPECT_EQ(ReadBytes(home_ / "history.db.damaged"), std::vector<std::uint8_t>(4096, 0xEE));
  EXPECT_EQ(Recorded().size(), 3u);
}

// Holds the history's write lock from the moment the first message is sent.
class HoldingObserver final : public TransmitObserver {
 public:
  // Passes what is shown on to the real observer and opens a second connection to the history in
  // the given folder.
  HoldingObserver(TransmitObserver& shown, const std::filesystem::path& folder) : shown_(shown), folder_(folder) {}
  void MonitorLine(std::string_view line) override { shown_.MonitorLine(line); }
  void Progress(std::size_t position, std::size_t maximum) override { shown_.Progress(position, maximum); }
  void ShowMessage(std::string_view text) override { shown_.ShowMessage(text); }
  // Does nothing, so the run does not wait on events.
  void Pump() override {}
  // The first message file sent opens its own connection and starts a transaction on it; holder_
  // being set makes later calls do nothing.
  void FileName(std::string_view) override {
    if (holder_) return;
    holder_ = std::move(HistoryDatabase::Open(folder_).database);
    held_ = std::make_unique<SqlTransaction>(holder_->Connection());
  }
  void SiteReached(int) override {}
  void Pause(int) override {}
  // The transaction ends before the connection it runs on is closed.
  void Release() {
    held_.reset();
    holder_.reset();
  }

 private:
  TransmitObserver& shown_;
  std::filesystem::path folder_;
  // Declared before held_, so on destruction the transaction is released before the database it
  // uses.
  std::optional<HistoryDatabase> holder_;
  std::unique_ptr<SqlTransaction> held_;
};

// The run's start is written before the lock is taken, so the run is in the history but every site
// write is held up.
TEST_F(TransmissionRecorderTest, AHistoryHeldUpByAnotherWriterLeavesTheRestUnrecordedAndSaysSoOnce) {
  Coast();
  ReplyToTwoSites();
  HoldingObserver holding(observer_, home_.Path());
  const TransmitOutcome outcome = Record(GroupRequest(), holding);
  // Releases after the run so that Recorded() can open the history again.
  holding.Release();
  EXPECT_EQ(outcome.sitesSent, 2) << "the run went on";
  const auto notices = std::count_if(observer_.lines.begin(), observer_.lines.end(), [](const std::string& line) {
    // rfind with position 0 only matches a line that starts with the notice.
    return line.rfind("The transmission history could not be written (", 0) == 0;
  });
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(Recorded().empty()) << "the run's start was recorded, none of its sites";
}

// Two forked processes each write 40 runs of 5 sites to one history; the parent then checks that
// every run, site and message row arrived.
TEST(HistoryTwoProcesses, TwoProcessesRecordingAtOnceLoseNoRow) {
  TempFolder home;
  // Creating the history before the fork means the children only race on writes, not on creating
  // it.
  ASSERT_TRUE(HistoryDatabase::Open(home.Path()).database.has_value());  // created before the race
  constexpr int kRuns = 40;
  constexpr int kSites = 5;
  std::vector<pid_t> children;
  for (int process = 0; process < 2; ++process) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenedHistory opened = HistoryDatabase::Open(home.Path());
      // A child counts every failed open, begin, site and end, and exits with status 1 if any
      // failed.
      int failures = opened.database ? 0 : 1;
      for (int run = 0; opened.database && run < kRuns; ++run) {
        SqlError error;
        const RunStart start{std::string(kProgramSignctl), false, true, "P" + std::to_string(process), 0, run};
        const Result<std::int64_t> id = opened.database->BeginRun(start, error);
        if (!id) {
          ++failures;
          continue;
        }
        for (int site = 0; site < kSites; ++site) {
          SiteReport report;
          report.site = "S" + std::to_string(site);
          report.result = SiteResult::TookEverything;
          report.messages = {{"a.msg", '%', 10, "f"}};
          if (opened.database->RecordSite(*id, site, run, report).Failed()) ++failures;
        }
        if (opened.database->EndRun(*id, run, "over").Failed()) ++failures;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  OpenedHistory opened = HistoryDatabase::Open(home.Path());
  ASSERT_TRUE(opened.database.has_value());
  const auto runs = opened.database->Runs(std::nullopt, 0);
  // 2 × 40 = 80 runs, each with its 5 sites and an end time.
  ASSERT_EQ(runs->size(), 2u * kRuns);
  for (const RunRow& run : *runs) {
    EXPECT_EQ(run.sites, kSites);
    EXPECT_TRUE(run.ended.has_value());
  }
  // Each site sends one message, so 2 × 40 × 5 = 400 rows are expected.
  SqlStatement messages(opened.database->Connection(), "SELECT count(*) FROM message_sends");
  ASSERT_TRUE(messages.Step());
  EXPECT_EQ(messages.Integer(0), 2 * kRuns * kSites);
}

}  // namespace
