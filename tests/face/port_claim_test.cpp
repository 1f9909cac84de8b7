// The choice run.sh leaves to virtualsign --register-free: the first port no line names and no device holds.
#include "tools/virtualsign/port_claim.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "model/unique_fd.h"
#include "tests/support/temp_folder.h"
#include "tools/virtualsign/child_process.h"

namespace {

// Reads a file as text, with "(none)" standing for a missing file so a case can tell no file from
// an empty one.
std::string Text(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return "(none)";
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A process id that no process has any more.
pid_t EndedProcess() {
  // The child exits at once and waitpid reaps it, so the returned id names no live process, and a
  // claim carrying it counts as left behind by a crash.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class PortClaimTest : public ::testing::Test {
 protected:
  // Makes defaultDevices/ttyS<index> a device that opens: a pseudo-terminal of the test.
  void MakeDevicePresent(int index) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    // Both ends stay open in terminals_ for the fixture's life, so the symlinked device still
    // opens when the sign probes it.
    terminals_.emplace_back(master);
    terminals_.emplace_back(slave);
    std::filesystem::create_symlink(name, devices_ / ("ttyS" + std::to_string(index)));
  }

  // Points virtualsign at the test folder's comports.ini and at devices_ instead of the system's
  // devices. The result fails when no port is free.
  Result<std::unique_ptr<VirtualSignProcess>> Start() {
    return VirtualSignProcess::Start(
        std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
        {"--register-free", folder_.Path().string(), "--default-devices", devices_.string()});
  }

  // The exact text a claim appends: the claim comment, the sign's pid, then a line mapping the
  // port to the sign's device. For port 2, that line is "COM2=" followed by the device path.
  std::string Claim(int port, const VirtualSignProcess& sign) const {
    return std::string(kClaimComment) + std::to_string(sign.Pid()) + "\nCOM" + std::to_string(port) + "=" +
           sign.DevicePath() + "\n";
  }

  TempFolder folder_;
  std::filesystem::path devices_ = folder_ / "dev";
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
  // A claim holding COM1 under a pid that has ended. The last case expects it removed, so COM1
  // counts as free again.
  const std::string ended = std::string(kClaimComment) + std::to_string(EndedProcess()) + "\nCOM1=/dev/pts/99\n";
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
    // Each case starts from an empty device folder and no comports.ini, so nothing from an earlier
    // case carries over.
    std::filesystem::remove_all(devices_);
    std::filesystem::create_directories(devices_);
    std::filesystem::remove(comPorts_);
    if (c.before != "(none)") WriteBytes(comPorts_, Bytes(c.before));
    for (const int index : c.present) MakeDevicePresent(index);
    {
      auto sign = Start();
      ASSERT_TRUE(sign) << sign.Reason();
      // An expected "(none)" turns into empty text here, because the claim itself creates the
      // file.
      EXPECT_EQ(Text(comPorts_), (c.after == "(none)" ? "" : c.after) + Claim(c.port, **sign));
    }
    // Where there was no file before, the file must be deleted again, not left empty.
    EXPECT_EQ(Text(comPorts_), c.after) << "the claim goes when the sign ends";
  }
}

TEST_F(PortClaimTest, EveryPortNamedOrPresentStartsNoSign) {
  // COM1, COM3 (with spaces around =) and lower-case com4 are named, and ttyS1 is present. The
  // test expects all of these to count as taken, so no sign starts and the file is left byte for
  // byte.
  std::filesystem::create_directories(devices_);
  MakeDevicePresent(1);
  const std::string text = "COM1=/dev/ttyUSB0\nCOM3 = /dev/ttyUSB1\ncom4=bad\n";
  WriteBytes(comPorts_, Bytes(text));
  EXPECT_FALSE(Start());
  EXPECT_EQ(Text(comPorts_), text);

  // A claim under this test's own pid, with a check that calls every pid alive, must pass through
  // WithoutEndedClaims unchanged.
  const std::string live = std::string(kClaimComment) + std::to_string(::getpid()) + "\nCOM2=/dev/pts/98\n";
  EXPECT_EQ(WithoutEndedClaims(live + "COM1=/dev/x\n", [](pid_t) { return true; }), live + "COM1=/dev/x\n")
      << "a running sign's claim stays";
}

}  // namespace
