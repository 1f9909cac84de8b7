// The choice run.sh leaves to virtualsign --register-free: the first port no line names and no device holds.
#include "tools/virtualsign/port_claim.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/unique_fd.h"
#include "protocol/com_ports.h"
#include "tests/support/temp_folder.h"
#include "tools/virtualsign/child_process.h"

namespace {

// A missing file reads as "(none)", so the tests can tell "no comports.ini" apart from an empty
// one.
std::string Text(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return "(none)";
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A process id that no process has any more.
pid_t EndedProcess() {
  // The child exits at once and waitpid reaps it; without reaping it would remain a zombie and its
  // id would still belong to a process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Each test gets its own temporary folder holding comports.ini and a dev folder of fake devices;
// terminals_ keeps the pseudo-terminals' descriptors open until the fixture is destroyed.
class PortClaimTest : public ::testing::Test {
 protected:
  // Makes defaultDevices/ttyS<index> a device that opens: a pseudo-terminal of the test.
  void MakeDevicePresent(int index) {
    int master = -1, slave = -1;
    char name[256] = {};
    // name receives the path of the slave end, which the symlink below points at.
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    // Both ends are kept, so the device stays openable for as long as the test runs.
    terminals_.emplace_back(master);
    terminals_.emplace_back(slave);
    std::filesystem::create_symlink(name, devices_ / ("ttyS" + std::to_string(index)));
  }

  // The sign chooses its own port, with devices_ as the folder in which it looks for ttyS devices.
  Result<std::unique_ptr<VirtualSignProcess>> Start() {
    return VirtualSignProcess::Start(
        std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
        {"--register-free", folder_.Path().string(), "--default-devices", devices_.string()});
  }
  // A sign registered on a port of its choice.
  Result<std::unique_ptr<VirtualSignProcess>> StartOn(int port) {
    // This asks for a fixed port instead of a free one.
    return VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
                                     {"--register", folder_.Path().string(), "--com", std::to_string(port)});
  }

  // The text a running sign adds: kClaimComment, its process id and a newline, then the COM line.
  // For port 2, pid 123 and /dev/pts/5 it is kClaimComment + "123\nCOM2=/dev/pts/5\n".
  std::string Claim(int port, const VirtualSignProcess& sign) const {
    return std::string(kClaimComment) + std::to_string(sign.Pid()) + "\nCOM" + std::to_string(port) + "=" +
           sign.DevicePath() + "\n";
  }

  TempFolder folder_;
  // Matches the --default-devices argument given in Start.
  std::filesystem::path devices_ = folder_ / "dev";
  // The same comports.ini inside folder_ that the sign registers in.
  std::filesystem::path comPorts_ = folder_ / "comports.ini";
  std::vector<UniqueFd> terminals_;
};

TEST_F(PortClaimTest, ClaimsTheFirstFreePortAndGivesItBackAtTheEnd) {
  struct Case {
    const char* name;
    std::string before;  // comports.ini, "(none)" when there is none
    std::vector<int> present;
    int port;
    std::string after;  // the user's lines, as they were; "(none)": no file, as before the sign
  };
  // A claim left behind by a process that no longer runs, as a crash would leave it.
  const std::string ended = std::string(kClaimComment) + std::to_string(EndedProcess()) + "\nCOM1=/dev/pts/99\n";
  // In the first case ttyS0 is present and port 2 is expected, so the device is what keeps port 1
  // from being chosen.
  const Case cases[] = {
      {"no comports.ini, /dev/ttyS0 present", "(none)", {0}, 2, "(none)"},
      {"an empty comports.ini stays", "", {}, 1, ""},
      {"COM1 mapped to a user's device", "# my sign\nCOM1=/dev/ttyUSB7\n", {}, 2, "# my sign\nCOM1=/dev/ttyUSB7\n"},
      {"a claim left by a crash is removed",
       "# mine\n" + ended + "COM3=/dev/ttyUSB0\n",
       {},
       1,
       "# mine\nCOM3=/dev/ttyUSB0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The devices, the file and the pseudo-terminals of earlier cases are cleared, so each case
    // sees only its own.
    std::filesystem::remove_all(devices_);
    std::filesystem::create_directories(devices_);
    std::filesystem::remove(comPorts_);
    if (c.before != "(none)") WriteBytes(comPorts_, Bytes(c.before));
    for (const int index : c.present) MakeDevicePresent(index);
    {
      // The sign lives only in this block; leaving the block ends its process, and the check after
      // the block depends on that.
      auto sign = Start();
      ASSERT_TRUE(sign) << sign.Reason();
      // While the sign runs, the file holds the user's lines followed by the claim; "(none)"
      // becomes empty because the sign creates the file.
      EXPECT_EQ(Text(comPorts_), (c.after == "(none)" ? "" : c.after) + Claim(c.port, **sign));
    }
    EXPECT_EQ(Text(comPorts_), c.after) << "the claim goes when the sign ends";
  }
}

TEST_F(PortClaimTest, EveryPortNamedOrPresentStartsNoSign) {
  std::filesystem::create_directories(devices_);
  // Between ttyS1 and the lines COM1, COM3 and com4 (spacing, letter case and a bad device do not
  // matter), ports 1 to 4 are all taken.
  MakeDevicePresent(1);
  const std::string text = "COM1=/dev/ttyUSB0\nCOM3 = /dev/ttyUSB1\ncom4=bad\n";
  WriteBytes(comPorts_, Bytes(text));
  // No free port means the start fails and the file must be left exactly as written.
  EXPECT_FALSE(Start());
  EXPECT_EQ(Text(comPorts_), text);

  // A claim carrying this test's own pid stands for a running sign.
  const std::string live = std::string(kClaimComment) + std::to_string(::getpid()) + "\nCOM2=/dev/pts/98\n";
  // The predicate answers "running" for every pid, so nothing is removed.
  EXPECT_EQ(WithoutEndedClaims(live + "COM1=/dev/x\n", [](pid_t) { return true; }), live + "COM1=/dev/x\n")
      << "a running sign's claim stays";
}

// A line of the user's for the port is kept as a comment while the sign runs, and comes back after it.
TEST_F(PortClaimTest, APlainRegistrationLastsAsLongAsItsSignAndPutsBackTheLineItReplaced) {
  struct Case {
    const char* name;
    std::string before;  // "(none)" when there is none
    std::string hidden;  // the lines while the sign runs, before its claim; PID stands for its process id
  };
  // In the last case both of the port's lines are hidden, not only the one that would take effect.
  const Case cases[] = {
      {"no comports.ini", "(none)", ""},
      {"a user's line for the port", "# my sign\nCOM2=/dev/ttyUSB7\r\nCOM1=/dev/ttyUSB0\n",
       "# my sign\n# virtualsign pid PID hides: COM2=/dev/ttyUSB7\r\nCOM1=/dev/ttyUSB0\n"},
      {"two lines for the port, the last one wins", "com2 = /dev/a\nCOM2=/dev/b\n",
       "# virtualsign pid PID hides: com2 = /dev/a\n# virtualsign pid PID hides: COM2=/dev/b\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(comPorts_);
    if (c.before != "(none)") WriteBytes(comPorts_, Bytes(c.before));
    {
      auto sign = StartOn(2);
      ASSERT_TRUE(sign) << sign.Reason();
      std::string hidden = c.hidden;
      // Every "PID" placeholder is replaced by the sign's id; the search restarts from the front,
      // which works because the digits contain no "PID".
      for (auto at = hidden.find("PID"); at != std::string::npos; at = hidden.find("PID")) {
        hidden.replace(at, 3, std::to_string((*sign)->Pid()));
      }
      EXPECT_EQ(Text(comPorts_), hidden + Claim(2, **sign));
      // Index 1 is COM2; the hidden lines are comments, so the parser sees only the claim for that
      // port.
      EXPECT_EQ(ParseComPorts(Text(comPorts_)).ports[1].device, (*sign)->DevicePath());
    }
    // After the sign ends, the file is byte for byte what it was, including the "\r\n", or absent
    // again.
    EXPECT_EQ(Text(comPorts_), c.before);
  }
}

TEST_F(PortClaimTest, ClaimsOfEndedSignsGoAtTheNextRegistrationWithTheLinesTheyHid) {
  const std::string dead = std::string(kClaimComment) + std::to_string(EndedProcess());
  // Two dead claims: one hides a user's COM3 line, the other is a claim on COM3 itself.
  const std::string left = dead + " hides: COM3=/dev/ttyUSB0\nCOM1=/dev/a\n" + dead + "\nCOM3=/dev/pts/99\n";
  // With every process reported as ended, the hidden line comes back in its place and both claims
  // disappear.
  EXPECT_EQ(WithoutEndedClaims(left, [](pid_t) { return false; }), "COM3=/dev/ttyUSB0\nCOM1=/dev/a\n");
  WriteBytes(comPorts_, Bytes(left));
  {
    auto sign = StartOn(2);
    ASSERT_TRUE(sign) << sign.Reason();
    // A registration on COM2 first clears the dead claims, then appends its own.
    EXPECT_EQ(Text(comPorts_), "COM3=/dev/ttyUSB0\nCOM1=/dev/a\n" + Claim(2, **sign));
  }
  // Once the sign ends, only the restored user lines remain.
  EXPECT_EQ(Text(comPorts_), "COM3=/dev/ttyUSB0\nCOM1=/dev/a\n");
}

TEST_F(PortClaimTest, APortThatARunningSignClaimsIsNotTakenFromIt) {
  // first stays alive until the end of the test, so its claim on COM3 is live when the second
  // start tries the same port.
  auto first = StartOn(3);
  ASSERT_TRUE(first) << first.Reason();
  const std::string claimed = Text(comPorts_);
  EXPECT_FALSE(StartOn(3)) << "a second sign on COM3 would leave the first one's line behind";
  // The refused start leaves the first sign's claim untouched.
  EXPECT_EQ(Text(comPorts_), claimed);
}

TEST_F(PortClaimTest, AFolderThatIsNotThereIsNamedAndNotMade) {
  const auto missing = folder_ / "panel-sgn";
  // ClaimPort is called directly, without starting a sign.
  const auto claim = ClaimPort(missing, 2, "/dev/pts/9");
  ASSERT_FALSE(claim);
  EXPECT_EQ(claim.Reason(), missing.string() + ": no such folder");
  // The folder is named in the reason and is not created as a side effect.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// Started together, each sign reads, changes and writes comports.ini in turn.
TEST_F(PortClaimTest, SignsStartedTogetherGetAPortAndALineEach) {
  std::filesystem::create_directories(devices_);
  // Three rounds repeat the race, since a single round could pass by luck of timing.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Three take the lowest free port, one asks for COM4, which the others never reach.
    const std::vector<std::string> free{"--register-free", folder_.Path().string(), "--default-devices",
                                        devices_.string()};
    // All four processes are started at once, so their reads and writes of comports.ini overlap in
    // time.
    auto signs =
        VirtualSignProcess::StartTogether(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
                                          {free, free, free, {"--register", folder_.Path().string(), "--com", "4"}});
    std::set<int> ports;
    for (const auto& sign : signs) {
      ASSERT_TRUE(sign) << sign.Reason();
      const std::string text = Text(comPorts_);
      // Each sign's claim is found through its pid line; the COM line follows it.
      const std::string comment = std::string(kClaimComment) + std::to_string((*sign)->Pid()) + "\n";
      const auto at = text.find(comment);
      ASSERT_NE(at, std::string::npos) << text;
      // For "COM2=/dev/pts/7", line[3] gives port 2 and substr(4) is "=/dev/pts/7"; this relies on
      // one-digit port numbers.
      const std::string line =
          text.substr(at + comment.size(), text.find('\n', at + comment.size()) - at - comment.size());
      EXPECT_EQ(line.substr(4), "=" + (*sign)->DevicePath()) << text;
      ports.insert(line[3] - '0');
    }
    // Four distinct ports means no two signs took the same one.
    EXPECT_EQ(ports, (std::set<int>{1, 2, 3, 4}));
    // Clearing the results ends every sign before the file is checked.
    signs.clear();
    const std::string after = Text(comPorts_);
    EXPECT_TRUE(after.empty() || after == "(none)") << "every claim went with its sign: " << after;
  }
}

}  // namespace
