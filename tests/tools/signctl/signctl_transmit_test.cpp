// signctl transmit, set-time, set-address and clear-memory against virtual signs on pseudo-terminals.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "protocol/com_port_router.h"
#include "protocol/com_ports.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_messages.h"
#include "tools/virtualsign/child_process.h"

namespace {

// The command lines of a sign's log, in order.
std::vector<std::string> Commands(const std::filesystem::path& log) {
  std::vector<std::string> commands;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    // Only lines holding "event":"command" are kept, so other log events do not shift the indexes
    // the tests check; a log that does not exist yet gives an empty list.
    if (line.find("\"event\":\"command\"") != std::string::npos) commands.push_back(line);
  }
  return commands;
}

// Each byte becomes two upper-case hex digits, so "Open" gives "4F70656E". The three-byte buffer
// holds the two digits and snprintf's terminating NUL. An empty text gives an empty string.
std::string Hex(std::string_view text) {
  std::string hex;
  for (unsigned char c : text) {
    char two[3];
    std::snprintf(two, sizeof two, "%02X", c);
    hex += two;
  }
  return hex;
}

// Each test gets its own home folder, its own runtime folder and a fresh SiteStore. The store is
// validated in the constructor, before any test edits it.
class SignctlSchedulerTest : public ::testing::Test {
 protected:
  SignctlSchedulerTest() { store_.ValidateStore(); }

  // A sign registered as COM port in the home folder's comports.ini.
  void StartSign(int port, std::vector<std::string> more = {}) {
    // The sign registers itself under the given COM number in the home folder's comports.ini. It
    // writes its command log and state to log_ and state_. Arguments in more go after these.
    std::vector<std::string> args{"--register", home_.Path().string(), "--com",   std::to_string(port),
                                  "--log",      log_.string(),         "--state", state_.string()};
    args.insert(args.end(), more.begin(), more.end());
    auto started = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign", args);
    // A failed ASSERT here returns only from StartSign, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(started.Ok()) << started.Reason();
    // A second call replaces the held process, and the earlier one is destroyed with its
    // unique_ptr.
    sign_ = std::move(*started);
  }
  void SaveMessage(const std::string& name, const VXM48_SIGN& message) {
    // create_directories does nothing when the message folder exists already, so repeated saves in
    // one test are fine.
    std::filesystem::create_directories(MessageFolder(home_.Path()));
    ASSERT_TRUE(SaveMessageFile(message, MessageFolder(home_.Path()) / name));
  }
  Outcome Run(std::vector<std::string> args) {
    // Every run is pointed at this test's home folder, so signctl reads the comports.ini and store
    // written here and not the user's own.
    args.insert(args.end(), {"--home", home_.Path().string()});
    return Signctl(args);
  }

  // Members are built in declaration order. home_ must come before log_ and state_, which are
  // paths inside it, and runtime_ must come before runtimeScope_, which takes its path.
  TempFolder home_;
  TempFolder runtime_;
  RuntimeDir runtimeScope_{runtime_.Path()};
  std::filesystem::path log_ = home_ / "sign.log";
  std::filesystem::path state_ = home_ / "sign.json";
  SiteStore store_;
  // Declared last, so it is destroyed first, before the folders holding its log and state are
  // destroyed.
  std::unique_ptr<VirtualSignProcess> sign_;
};

TEST_F(SignctlSchedulerTest, TheLedManagerCommandsNeedNoSavedStore) {
  // Before the first save Panel Scheduler's LED manager sends on COM 1, the default of a new store.
  ASSERT_NO_FATAL_FAILURE(StartSign(1));
  // The date goes out as MMDDYY (030525) and the time as HHMM (1407). 2025-03-05 is a Wednesday,
  // sent as 4. That matches the later test, where Sunday 2025-03-09 is stored as weekday 1.
  const Outcome time = Run({"set-time", "--target", "Z00", "--at", "2025-03-05 14:07"});
  EXPECT_EQ(time.status, 0) << time.err;
  EXPECT_EQ(time.out, "COM1: ]!Z00]\"E;030525]$\nCOM1: ]!Z00]\"E 1407]$\nCOM1: ]!Z00]\"E&4]$\n");
  // A command that only sends must not create the store file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(home_ / "group.dat"));
}

// The sign is a pseudo-terminal, or listens on TCP behind a tcp:// line of comports.ini.
class WorkedExampleTest : public SignctlSchedulerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WorkedExampleTest, TheWorkedExampleReachesTheSignByteForByte) {
  // A true parameter adds --listen 0, which makes this the TCP form of the line. A false parameter
  // leaves the sign on its pseudo-terminal alone.
  ASSERT_NO_FATAL_FAILURE(
      StartSign(3, GetParam() ? std::vector<std::string>{"--listen", "0"} : std::vector<std::string>{}));
  ASSERT_TRUE(store_.AddSite("North", 0).Ok());
  ASSERT_TRUE(store_.AddMessage(0, "daily.msg").Ok());
  ASSERT_TRUE(store_.AddMessage(0, "weekdays.msg").Ok());
  ASSERT_TRUE(store_.SetSchedule(0, 0, 0x7F, 144, 143).Ok());
  ASSERT_TRUE(store_.SetSchedule(0, 1, 0x3E, 48, 105).Ok());
  // The last field of the site is its COM number, here 3. It matches the sign started above and
  // the "COM3" lines expected in the output.
  ASSERT_TRUE(store_.SetSite(0, {"North", "Z00", 4, 144, -1, 3}).Ok());
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());
  // daily.msg has one picture, so it costs two commands (its text and its picture). weekdays.msg
  // has none and costs one.
  SaveMessage("daily.msg", *MessageWithPictures("Open", {0}, 8, 16));
  SaveMessage("weekdays.msg", *MessageWithPictures("Closed", {}));

  const Outcome run = Run({"transmit", "--site", "North", "--timeout", "2000"});
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(run.out,
            "--------------------------\n Site name............North\n--------------------------\n"
            " COM port set to......COM3\n Sign ID. ............Z00\n Sending message......daily.msg\n"
            " Receive return.......OK\n Receive return.......OK\n--------------------------\n"
            " COM port set to......COM3\n Sign ID. ............Z00\n Sending message......weekdays.msg\n"
            " Receive return.......OK\n--------------------------\n Send config table....\n"
            " Receive return.......OK\n Receive return.......OK\n Receive return.......OK\n"
            " Receive return.......OK\n Transmit over!\n--------------------------\n"
            "Transmit over: 1 of 1 site took every message and table.\n");
  const std::vector<std::string> commands = Commands(log_);
  // 2 commands for daily.msg, 1 for weekdays.msg and 4 config tables make the 7 "Receive return"
  // lines of the output.
  ASSERT_EQ(commands.size(), 7u);
  // The picture of the first message is "}", called from its text "%".
  EXPECT_NE(commands[0].find("\"label\":\"%\",\"payload\":\"" + Hex("Open]?P}") + "\""), std::string::npos);
  EXPECT_NE(commands[1].find("\"letter\":\"S\",\"label\":\"}\""), std::string::npos);
  EXPECT_NE(commands[2].find("\"label\":\"&\",\"payload\":\"" + Hex("Closed") + "\""), std::string::npos);
  // The leading 'E' of each table is its command letter, logged as "letter". substr(1) keeps only
  // the payload that follows it, so "E.  %  &" is matched as Hex(".  %  &").
  const std::string tables[] = {"E.  %  &", "E2%7?&3>", "E)%??8?&3069", "E/????:8"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(commands[3 + i].find("\"letter\":\"E\",\"payload\":\"" + Hex(tables[i].substr(1)) + "\",\"endMarks\":1"),
              std::string::npos)
        << commands[3 + i];
  }
  const std::string state = ReadText(state_);
  // The sign's sequence lists the labels of the two messages in the order sent: daily.msg as '%',
  // then weekdays.msg as '&'.
  EXPECT_NE(state.find("\"sequence\":\"%&\""), std::string::npos) << state;
  EXPECT_NE(state.find("\"dimming\":{\"on\":255,\"off\":255,\"level\":\"8\"}"), std::string::npos) << state;
}

// The name generator turns the bool into readable suffixes, so a failure names the line type and
// not 0 or 1.
INSTANTIATE_TEST_SUITE_P(Lines, WorkedExampleTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Tcp" : "PseudoTerminal"; });

TEST_F(SignctlSchedulerTest, ARejectedTableOrAMissingFileFailsTheExitStatus) {
  // --silent keeps the sign from answering, so the 100 ms timeout runs out and the output reports
  // "None Return".
  ASSERT_NO_FATAL_FAILURE(StartSign(1, {"--silent"}));
  ASSERT_TRUE(store_.AddSite("North", 0).Ok());
  ASSERT_TRUE(store_.AddSite("Empty", 0).Ok());
  ASSERT_TRUE(store_.AddMessage(0, "a.msg").Ok());
  ASSERT_TRUE(store_.SetSite(0, {"North", "Z00", 4, 144, -1, 1}).Ok());
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());
  SaveMessage("a.msg", *MessageWithPictures("A", {}));
  const Outcome silent = Run({"transmit", "--site", "North", "--timeout", "100"});
  EXPECT_EQ(silent.status, 1);
  EXPECT_NE(silent.out.find(" Return...............None Return\n Transmit over!"), std::string::npos) << silent.out;

  // Deleting the only message file of North turns the next run into a failure of the check before
  // sending, rather than of the line.
  std::filesystem::remove(MessageFolder(home_.Path()) / "a.msg");
  const Outcome missing = Run({"transmit", "--site", "North", "--timeout", "100"});
  EXPECT_EQ(missing.status, 1);
  // The check before sending finds the missing file; the site is not sent and the summary says so.
  EXPECT_NE(missing.err.find("msg/a.msg is missing."), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("Not so: North (skipped by the check)."), std::string::npos) << missing.err;

  // "Empty" has no message at all. Nothing is sent, yet the exit status is 1.
  const Outcome empty = Run({"transmit", "--site", "Empty"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.out.find(" No message file in this site: nothing sent."), std::string::npos);
  // An unknown site name is a runtime failure (1). Giving --site and --group together is a usage
  // error (2).
  EXPECT_EQ(Run({"transmit", "--site", "Nowhere"}).status, 1);
  EXPECT_EQ(Run({"transmit", "--site", "North", "--group", "x"}).status, 2);
}

TEST_F(SignctlSchedulerTest, PortsInParallelGiveEverySignTheBytesOfTheSequentialTransmission) {
  // Four signs on four ports, two sites each, three messages per site, one with a picture.
  std::vector<std::unique_ptr<VirtualSignProcess>> signs;
  for (int port = 1; port <= 4; ++port) {
    auto started = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
                                             {"--register", home_.Path().string(), "--com", std::to_string(port),
                                              "--log", (home_ / ("sign" + std::to_string(port) + ".log")).string()});
    ASSERT_TRUE(started.Ok()) << started.Reason();
    signs.push_back(std::move(*started));
  }
  ASSERT_TRUE(store_.AddGroup("All four").Ok());
  std::vector<int> members;
  for (int site = 0; site < 8; ++site) {
    const std::string name = "Site " + std::to_string(site);
    ASSERT_TRUE(store_.AddSite(name, 0).Ok());
    // 1 + site % 4 puts sites 0..7 on COM 1,2,3,4,1,2,3,4, so each sign serves exactly two sites.
    // Site 5, for example, goes to COM2.
    ASSERT_TRUE(store_.SetSite(site, {name, "Z00", 4, 144, -1, 1 + site % 4}).Ok());
    for (int record = 0; record < 3; ++record) {
      const std::string file = "s" + std::to_string(site) + "m" + std::to_string(record) + ".msg";
      ASSERT_TRUE(store_.AddMessage(site, file).Ok());
      // Only record 1 of each site carries a picture, so every site sends 3 texts plus 1 picture.
      SaveMessage(file, *MessageWithPictures(file, record == 1 ? std::vector<int>{2} : std::vector<int>{}, 8, 16));
    }
    members.push_back(site);
  }
  ASSERT_TRUE(store_.SetGroup(1, "All four", members).Ok());
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());

  const auto logsOfEachSign = [this] {
    std::vector<std::vector<std::string>> logs;
    for (int port = 1; port <= 4; ++port) {
      const auto log = home_ / ("sign" + std::to_string(port) + ".log");
      logs.push_back(Commands(log));
      std::filesystem::resize_file(log, 0);  // the sign appends; the next run starts an empty log
    }
    return logs;
  };
  const Outcome sequential = Run({"transmit", "--group", "All four", "--timeout", "3000"});
  ASSERT_EQ(sequential.status, 0) << sequential.err;
  const auto sequentialLogs = logsOfEachSign();
  // The logs were emptied after the sequential run, so this run's logs hold only the parallel
  // transmission. Equality means each sign got the same commands in the same order both ways.
  const Outcome parallel = Run({"transmit", "--group", "All four", "--parallel", "--timeout", "3000"});
  ASSERT_EQ(parallel.status, 0) << parallel.err;
  EXPECT_EQ(logsOfEachSign(), sequentialLogs);
  // Per sign: 2 sites × (3 messages + 1 picture + 4 tables) = 16 commands.
  for (const auto& log : sequentialLogs) EXPECT_EQ(log.size(), 2u * (3 + 1 + 4)) << "commands per sign";
  // In this run the summary is looked for on standard error, with the command's prefix.
  EXPECT_NE(parallel.err.find("signctl transmit: Transmit over: 8 of 8 sites took every message and table."),
            std::string::npos)
      << parallel.err;
}

TEST_F(SignctlSchedulerTest, TheCheckNamesWhatWouldNotBeSentAndAPlainTransmitSkipsIt) {
  ASSERT_NO_FATAL_FAILURE(StartSign(1));
  ASSERT_TRUE(store_.AddGroup("Coast").Ok());
  for (const char* name : {"North", "South", "Ridge"}) {
    ASSERT_TRUE(store_.AddSite(name, 1).Ok());
    const int site = store_.FindSiteByName(name);
    // Ridge's address "A0]" carries ']' as its third character, which the check must refuse.
    ASSERT_TRUE(store_.SetSite(site, {name, name == std::string("Ridge") ? "A0]" : "Z00", 4, 144, -1, 1}).Ok());
    ASSERT_TRUE(store_.AddMessage(site, std::string(name) + ".msg").Ok());
    // South's message is registered in the store, but its file is never written.
    if (name != std::string("South")) SaveMessage(std::string(name) + ".msg", *MessageWithPictures(name, {}));
  }
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());

  const Outcome check = Run({"transmit", "--group", "Coast", "--check"});
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_EQ(check.out,
            "Not sent: Site \"South\", message \"South.msg\": the file " +
                (MessageFolder(home_.Path()) / "South.msg").string() +
                " is missing.\n"
                "Not sent: Site \"Ridge\": Character 3 of the address list is ']', which the sign reads as the start "
                "of a command: it would take another command than the one sent.\n");
  // The log is read straight after --check, and with no command in it nothing went out on the
  // line.
  EXPECT_TRUE(Commands(log_).empty());  // the check sends nothing

  const Outcome sent = Run({"transmit", "--group", "Coast", "--timeout", "2000"});
  EXPECT_EQ(sent.status, 1);
  EXPECT_NE(sent.err.find("signctl transmit: Not sent: Site \"South\""), std::string::npos) << sent.err;
  EXPECT_NE(sent.err.find("Not so: South (skipped by the check), Ridge (skipped by the check)."), std::string::npos)
      << sent.err;
  // North alone reached the sign: its message and its four tables.
  const std::vector<std::string> commands = Commands(log_);
  // 1 message without a picture plus 4 tables gives 5 commands, all for North.
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_NE(commands[0].find("\"payload\":\"" + Hex("North") + "\""), std::string::npos) << commands[0];

  // Warnings alone keep the exit status of --check at 0.
  ASSERT_TRUE(store_.SetSite(2, {"Ridge", "Z00", 4, 144, -1, 1}).Ok());
  ASSERT_TRUE(store_.DeleteMessage(1, 0).Ok());
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());
  const Outcome warned = Run({"transmit", "--group", "Coast", "--check"});
  EXPECT_EQ(warned.status, 0) << warned.out;
  // rfind with position 0 can only match at the start, so this checks that the output begins with
  // the warning.
  EXPECT_EQ(warned.out.rfind("Warning: Site \"North\" (Z00) and site \"Ridge\" (Z00) reach the same signs on COM1", 0),
            0u)
      << warned.out;
  const Outcome clean = Run({"transmit", "--site", "North", "--check"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "No problem found.\n");
}

TEST_F(SignctlSchedulerTest, TheLedManagerCommands) {
  // The sign answers to BFF on COM2, so set-address below can be checked against this address.
  ASSERT_NO_FATAL_FAILURE(StartSign(2, {"--address", "BFF"}));
  // The default port is an index counted from 0, so 1 selects COM 2, as the "COM2:" lines below
  // show.
  ASSERT_TRUE(store_.SetDefaultPort(1).Ok());  // COM 2
  ASSERT_TRUE(store_.SaveStore(home_.Path()).Ok());

  const Outcome time = Run({"set-time", "--target", "Z00", "--at", "2025-03-05 14:07"});
  EXPECT_EQ(time.status, 0) << time.err;
  EXPECT_EQ(time.out, "COM2: ]!Z00]\"E;030525]$\nCOM2: ]!Z00]\"E 1407]$\nCOM2: ]!Z00]\"E&4]$\n");

  // Length errors and unconfirmed questions send nothing.
  struct Refused {
    std::vector<std::string> args;
    std::string err;
  };
  const Refused refused[] = {
      {{"set-time", "--target", "Z0"}, "signctl set-time: Error in Target ID.\n"},
      {{"set-address", "--target", "BFF", "--new", "A0001"},
       "signctl set-address: Error in New ID., Id. composed by 3 chars\n"},
      {{"clear-memory", "--target", "Z00"},
       "signctl clear-memory: Notice!!!  Are you sure to clear memory of sign? \nsignctl clear-memory: not "
       "confirmed: without a terminal, give --yes to confirm\n"},
  };
  for (const Refused& r : refused) {
    const Outcome run = Run(r.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, r.err);
    EXPECT_EQ(run.out, "");
  }
  const Outcome address = Run({"set-address", "--target", "BFF", "--new", "A01"});
  EXPECT_EQ(address.status, 0) << address.err;
  EXPECT_EQ(address.out, "COM2: ]!BFF]\"PA01]$\n");
  // The sign now answers to A01, the address just set. --port 2 names the line explicitly instead
  // of relying on the saved default.
  const Outcome clear = Run({"clear-memory", "--target", "A01", "--yes", "--port", "2"});
  EXPECT_EQ(clear.status, 0) << clear.err;

  const Outcome after = Run({"set-time", "--target", "A01", "--at", "2025-03-09 08:30"});
  ASSERT_EQ(after.status, 0);
  // A stray byte is answered 'N' only after everything before it: then the state holds it all.
  ComPortRouter port(home_ / kComPortsFileName);
  ASSERT_EQ(port.Open(2), 0);
  ASSERT_EQ(port.SetTimeouts(2, 3000, 3000), 0);
  const std::uint8_t stray = 'T';
  // The sign handles bytes in order, so its 'N' for this stray byte proves every earlier command
  // has been processed.
  ASSERT_EQ(port.Write(2, {&stray, 1}), 1);
  std::uint8_t answer = 0;
  // Reading stops at 'N', or when a read returns other than one byte, for example after the 3000
  // ms timeout. In that case answer is not 'N' and the next check fails.
  while (answer != 'N' && port.Read(2, {&answer, 1}) == 1) {
  }
  EXPECT_EQ(answer, 'N');
  const std::string state = ReadText(state_);
  EXPECT_NE(state.find("\"address\":\"A01\",\"cleared\":true"), std::string::npos) << state;
  // 2025-03-09 goes out as date 030925 and time 0830. It is a Sunday, stored as weekday 1.
  EXPECT_NE(state.find("\"clock\":{\"date\":\"030925\",\"time\":\"0830\",\"weekday\":1}"), std::string::npos) << state;
}

// A port that does not open is named with its reason on standard error, and nothing is printed as sent.
TEST_F(SignctlSchedulerTest, TheLedManagerCommandsSayWhyThePortDidNotOpen) {
  const std::filesystem::path missing = home_ / "no-such-device";
  // The temporary stream is flushed and closed at the end of this statement, so comports.ini is
  // complete before the first Run.
  std::ofstream(home_ / kComPortsFileName) << "COM1=" << missing.string() << "\n";
  const std::vector<std::string> commands[] = {
      {"set-time", "--target", "Z00", "--at", "2025-03-05 14:07"},
      {"set-address", "--target", "BFF", "--new", "A01"},
      {"clear-memory", "--target", "A01", "--yes"},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0]);
    const Outcome run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string prefix = "signctl " + args[0] + ": ";
    // Each failure gives two lines: the fixed sentence, then the device path with the system's
    // reason.
    EXPECT_EQ(run.err, prefix + "Serial port can't open!\n" + prefix + missing.string() +
                           ": cannot open: No such file or directory\n");
  }
}

// Before the first save there is no group.dat: the commands act as Panel Scheduler does at its first start.
TEST_F(SignctlSchedulerTest, WithoutAStoreTheLedManagerAndUsePortStartFromAnEmptyOne) {
  ASSERT_NO_FATAL_FAILURE(StartSign(2));
  // --port 2 picks the line directly, because without a store the default port would be COM 1.
  const Outcome time = Run({"set-time", "--target", "Z00", "--port", "2", "--at", "2025-03-05 14:07"});
  EXPECT_EQ(time.status, 0) << time.err;
  EXPECT_EQ(time.out, "COM2: ]!Z00]\"E;030525]$\nCOM2: ]!Z00]\"E 1407]$\nCOM2: ]!Z00]\"E&4]$\n");
  EXPECT_FALSE(SiteStore::StoreFileExists(home_.Path())) << "a command that only sends writes no store";

  // use-port writes a new store holding only the chosen port, with no site.
  const Outcome chosen = Run({"use-port", "2", "--scheduler"});
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  SiteStore saved;
  ASSERT_TRUE(saved.LoadStore(home_.Path()));
  // Index 1 is COM 2, since the stored default is counted from 0.
  EXPECT_EQ(saved.DefaultPort(), 1);  // COM 2
  EXPECT_EQ(saved.SiteCount(), 0);
  // Once saved, the default port alone reaches COM 2, giving the same three lines as the explicit
  // --port above.
  EXPECT_EQ(Run({"set-time", "--target", "Z00", "--at", "2025-03-05 14:07"}).out, time.out);
}

}  // namespace
