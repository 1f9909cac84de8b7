// The transmission history over virtual signs on pseudo-terminals, through signctl: every site of a group run
// recorded, a sign that rejects everything shown as failed, edits shown as changed since, --only-changed
// sending only those, a damaged history set aside, and two signctl processes recording at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_messages.h"
#include "tools/virtualsign/child_process.h"

extern char** environ;

namespace {

// Counts the lines of a sign log that record a command event; a missing log counts 0.
std::size_t CommandCount(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) count += line.find("\"event\":\"command\"") != std::string::npos;
  return count;
}

// The state line signctl status prints for each site, by name.
std::map<std::string, std::string> States(const std::string& out) {
  // A line such as "North  up to date since ..." maps North to the text after the run of spaces.
  // Lines without two spaces in a row are skipped.
  std::map<std::string, std::string> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto gap = line.find("  ");
    if (gap == std::string::npos) continue;
    states[line.substr(0, gap)] = line.substr(line.find_first_not_of(' ', gap));
  }
  return states;
}

class SignctlHistoryTest : public ::testing::Test {
 protected:
  // A sign on each of COM 1..4, with its own log; more arguments for some of them.
  void StartSigns(const std::map<int, std::vector<std::string>>& more = {}) {
    for (int port = 1; port <= 4; ++port) {
      // Each sign gets the program folder, its COM number and its own log file, sign<port>.log, in
      // that folder.
      std::vector<std::string> args{"--register", home_.Path().string(), "--com", std::to_string(port),
                                    "--log",      Log(port).string()};
      if (more.contains(port)) args.insert(args.end(), more.at(port).begin(), more.at(port).end());
      auto started = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign", args);
      // A failed start is fatal only to this helper, so the tests wrap their calls in
      // ASSERT_NO_FATAL_FAILURE.
      ASSERT_TRUE(started.Ok()) << started.Reason();
      signs_.push_back(std::move(*started));
    }
  }
  // Group "Coast": North, South, East and West, on COM 1 to 4, a message file each.
  void Coast() {
    ASSERT_TRUE(store_.ValidateStore().empty());
    ASSERT_TRUE(store_.AddGroup("Coast").Ok());
    const char* names[] = {"North", "South", "East", "West"};
    for (int site = 0; site < 4; ++site) {
      // Group 1 is Coast, since index 0 is the root group. Sites get indices 0 to 3 in this order,
      // with COM ports site + 1.
      ASSERT_TRUE(store_.AddSite(names[site], 1).Ok());
      ASSERT_TRUE(store_.SetSite(site, {names[site], "Z00", 4, 144, -1, site + 1}).Ok());
      ASSERT_TRUE(store_.AddMessage(site, std::string(names[site]) + ".msg").Ok());
      SaveMessage(std::string(names[site]) + ".msg", names[site]);
    }
    // The store is saved so the signctl runs, which read it from the folder, see the sites.
    ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());
  }
  void SaveMessage(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(MessageFolder(home_.Path()));
    // The message holds the text only, with no pictures.
    ASSERT_TRUE(SaveMessageFile(*MessageWithPictures(text, {}), MessageFolder(home_.Path()) / name));
  }
  Outcome Run(std::vector<std::string> args) {
    // Every run is pointed at the test folder.
    args.insert(args.end(), {"--home", home_.Path().string()});
    return Signctl(args);
  }
  std::map<std::string, std::string> Status() {
    const Outcome status = Run({"status"});
    EXPECT_EQ(status.status, 0) << status.err;
    return States(status.out);
  }
  std::filesystem::path Log(int port) const { return home_ / ("sign" + std::to_string(port) + ".log"); }
  void ClearLogs() {
    // Truncating to zero keeps each log file, so CommandCount afterwards sees only commands from
    // later runs.
    for (int port = 1; port <= 4; ++port) std::filesystem::resize_file(Log(port), 0);
  }

  TempFolder home_;
  TempFolder runtime_;
  // Members are built in declaration order, so runtime_ exists before the scope uses its path.
  // signs_, declared last, is destroyed first, so the signs stop before their folders are removed.
  RuntimeDir runtimeScope_{runtime_.Path()};
  SiteStore store_;
  std::vector<std::unique_ptr<VirtualSignProcess>> signs_;
};

TEST_F(SignctlHistoryTest, AGroupRunRecordsEverySiteAndASignThatRejectsEverythingShowsFailed) {
  // Only COM 2's sign, South's, gets --nak, which the test expects to make South fail.
  ASSERT_NO_FATAL_FAILURE(StartSigns({{2, {"--nak", "100000"}}}));
  ASSERT_NO_FATAL_FAILURE(Coast());
  const auto before = Status();
  for (const char* name : {"North", "South", "East", "West"}) EXPECT_EQ(before.at(name), "never sent") << name;

  const Outcome sent = Run({"transmit", "--group", "Coast", "--parallel", "--timeout", "2000"});
  // One failed site makes the whole run exit with 1.
  EXPECT_EQ(sent.status, 1) << sent.err;
  const auto after = Status();
  for (const char* name : {"North", "East", "West"}) {
    EXPECT_EQ(after.at(name).rfind("up to date since ", 0), 0u) << after.at(name);
    // ", 1 message" is 11 characters long, so the check reads the tail of the state line.
    EXPECT_EQ(after.at(name).substr(after.at(name).size() - 11), ", 1 message") << after.at(name);
  }
  EXPECT_EQ(after.at("South").rfind("failed on ", 0), 0u) << after.at("South");
  EXPECT_NE(after.at("South").find(" at message South.msg: the sign rejected one block 11 times"), std::string::npos)
      << after.at("South");

  const Outcome history = Run({"history", "--json"});
  ASSERT_EQ(history.status, 0) << history.err;
  for (const char* name : {"North", "South", "East", "West"}) {
    EXPECT_NE(history.out.find("{\"name\": \"" + std::string(name) + "\", \"outcome\": "), std::string::npos) << name;
  }
  EXPECT_NE(
      history.out.find("\"program\": \"signctl\", \"parallel\": true, \"scope\": \"group\", \"target\": \"Coast\""),
      std::string::npos)
      << history.out;
  // Eleven answers mean the first try plus ten resends.
  EXPECT_NE(history.out.find("\"ok\": 0, \"error\": 11, \"none\": 0, \"resends\": 10"), std::string::npos)
      << "South's message: eleven answers 'N', ten of them resent";
  const Outcome south = Run({"history", "--site", "South", "--lines"});
  EXPECT_NE(south.out.find("  South  failed at message South.msg: the sign rejected one block 11 times on COM2 ("),
            std::string::npos)
      << south.out;
  EXPECT_NE(south.out.find("     Receive return.......ERROR!!!"), std::string::npos) << south.out;
  EXPECT_EQ(south.out.find("North"), std::string::npos) << "only the site asked for";
}

TEST_F(SignctlHistoryTest, EditsMakeTheirSitesChangedSinceAndOnlyChangedSendsOnlyThose) {
  ASSERT_NO_FATAL_FAILURE(StartSigns());
  ASSERT_NO_FATAL_FAILURE(Coast());
  ASSERT_EQ(Run({"transmit", "--group", "Coast", "--timeout", "2000"}).status, 0);

  // North's message file, East's schedule and West's address list change; South stays as it was sent.
  SaveMessage("North.msg", "North again");
  // Site 2 is East; its schedule is changed.
  ASSERT_TRUE(store_.SetSchedule(2, 0, 0x3E, 48, 105).Ok());
  // Site 3, West, gains a second address and keeps COM 4.
  ASSERT_TRUE(store_.SetSite(3, {"West", "Z00,A01", 4, 144, -1, 4}).Ok());
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());
  const auto changed = Status();
  // The detail is whatever follows the first ": " in the state line.
  const auto detail = [&](const char* name) { return changed.at(name).substr(changed.at(name).find(": ") + 2); };
  EXPECT_EQ(changed.at("North").rfind("changed since ", 0), 0u) << changed.at("North");
  EXPECT_EQ(detail("North"), "message North.msg");
  EXPECT_EQ(detail("East"), "the schedule");
  EXPECT_EQ(detail("West"), "the address list");
  EXPECT_EQ(changed.at("South").rfind("up to date since ", 0), 0u) << changed.at("South");

  // Logs are emptied so the counts below cover only the --only-changed run.
  ClearLogs();
  const Outcome resent = Run({"transmit", "--group", "Coast", "--only-changed", "--timeout", "2000"});
  EXPECT_EQ(resent.status, 0) << resent.err;
  EXPECT_NE(
      resent.err.find("Transmit over: 3 of 3 sites took every message and table. 1 site was skipped as up to date."),
      std::string::npos)
      << resent.err;
  EXPECT_EQ(resent.out.find("Site name............South"), std::string::npos) << resent.out;
  EXPECT_EQ(CommandCount(Log(2)), 0u) << "South's sign got nothing";
  for (const int port : {1, 3, 4}) EXPECT_EQ(CommandCount(Log(port)), 5u) << "a message and four tables on COM" << port;
  for (const auto& [name, line] : Status()) EXPECT_EQ(line.rfind("up to date since ", 0), 0u) << name << ": " << line;
  const Outcome last = Run({"history", "--limit", "1"});
  EXPECT_NE(
      last.out.find(", signctl, sequential, group \"Coast\": 3 of 3 sites took everything, 1 skipped as up to date"),
      std::string::npos)
      << last.out;

  // Nothing left to send: the run says so and sends nothing.
  const Outcome nothing = Run({"transmit", "--group", "Coast", "--only-changed"});
  // A run with nothing to send still exits with 0.
  EXPECT_EQ(nothing.status, 0) << nothing.err;
  EXPECT_NE(nothing.err.find("Transmit over: no site was sent. 4 sites were skipped as up to date."), std::string::npos)
      << nothing.err;
}

TEST_F(SignctlHistoryTest, ADamagedHistoryIsSetAsideAndTheRunStillGoes) {
  ASSERT_NO_FATAL_FAILURE(StartSigns());
  ASSERT_NO_FATAL_FAILURE(Coast());
  // 3000 'x' bytes replace the history file before the run.
  WriteBytes(home_ / "history.db", std::vector<std::uint8_t>(3000, 'x'));
  const Outcome sent = Run({"transmit", "--site", "North", "--timeout", "2000"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_NE(sent.err.find("was damaged; it is kept as history.db.damaged and a new history starts."), std::string::npos)
      << sent.err;
  // The set-aside file keeps the damaged bytes unchanged.
  EXPECT_EQ(ReadBytes(home_ / "history.db.damaged"), std::vector<std::uint8_t>(3000, 'x'));
  EXPECT_EQ(Status().at("North").rfind("up to date since ", 0), 0u);
}

TEST_F(SignctlHistoryTest, TwoSignctlProcessesRecordingAtOnceLoseNoRow) {
  ASSERT_NO_FATAL_FAILURE(StartSigns());
  ASSERT_NO_FATAL_FAILURE(Coast());
  // Two groups on different signs, each with its sites twice over, sent by two processes at once.
  ASSERT_TRUE(store_.AddGroup("Near").Ok());
  ASSERT_TRUE(store_.AddGroup("Far").Ok());
  // Groups 2 and 3 follow Coast. Each lists its two sites three times, six entries, which matches
  // the "6 of 6 sites" checked below. Near uses COM 1 and 2; Far uses COM 3 and 4.
  ASSERT_TRUE(store_.SetGroup(2, "Near", std::vector<int>{0, 1, 0, 1, 0, 1}).Ok());
  ASSERT_TRUE(store_.SetGroup(3, "Far", std::vector<int>{2, 3, 2, 3, 2, 3}).Ok());
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());
  // Both processes are spawned before either is waited for, so their runs and history writes
  // overlap.
  std::vector<pid_t> processes;
  for (const char* group : {"Near", "Far"}) {
    const std::string program = (std::filesystem::path(PANEL_BIN_DIR) / "signctl").string();
    std::vector<std::string> args{program, "transmit", "--group", group, "--home", home_.Path().string()};
    std::vector<char*> argv;
    // argv points into the strings in args, which stay alive until posix_spawn returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Their monitor lines go nowhere; the history is what is looked at.
    posix_spawn_file_actions_t quiet;
    ASSERT_EQ(::posix_spawn_file_actions_init(&quiet), 0);
    // File descriptors 1 and 2 of the child are opened on /dev/null.
    ASSERT_EQ(::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0), 0);
    ASSERT_EQ(::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0), 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);
    processes.push_back(pid);
  }
  for (const pid_t pid : processes) {
    int status = 0;
    // Both processes are reaped before the history is read, so every row they write is in place.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const Outcome history = Run({"history"});
  ASSERT_EQ(history.status, 0);
  for (const char* group : {"Near", "Far"}) {
    // "sequential" appears because neither run was given --parallel.
    EXPECT_NE(
        history.out.find(", signctl, sequential, group \"" + std::string(group) + "\": 6 of 6 sites took everything"),
        std::string::npos)
        << history.out;
  }
}

}  // namespace
