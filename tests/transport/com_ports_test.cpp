// comports.ini: its grammar, and that a malformed line never leads a port to another device.
#include "protocol/com_ports.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Each port as its device path, or "error: " and the reason.
std::array<std::string, kComPortCount> Targets(const ComPortsFile& file) {
  // Slot port - kFirstComPort holds each port, so the array lines up with the per-case
  // expectations that list the first port first.
  std::array<std::string, kComPortCount> targets;
  for (int port = kFirstComPort; port < kFirstComPort + kComPortCount; ++port) {
    const auto device = file.DeviceOf(port);
    // A port that cannot be used turns into "error: " plus its reason, so one array comparison
    // checks working ports and failure messages together.
    targets[port - kFirstComPort] = device ? *device : "error: " + device.Reason();
  }
  return targets;
}

// Each case is parsed under the name "m.ini", which is why every expected problem and reason
// starts with "m.ini line N:".
TEST(ComPorts, Grammar) {
  struct Case {
    const char* name;
    std::string text;
    std::array<std::string, kComPortCount> targets;
    std::vector<std::string> problems;
  };
  const std::string allUnusable = "; no port can be used until it is mended";
  // This suffix marks an error tied to one port. Only that port fails; the other ports keep their
  // defaults, for example "COM2=" fails COM2 alone.
  const auto unusable = [](int port) { return "; COM" + std::to_string(port) + " cannot be used until it is mended"; };
  const Case cases[] = {
      {"empty", "", {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"}, {}},
      {"one port, others default",
       "# signs\nCOM2=/dev/ttyUSB0\n",
       {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS2", "/dev/ttyS3"},
       {}},
      {"byte order mark, blanks, CR LF, any case, indented comment",
       "\xEF\xBB\xBF  com1 = /dev/serial/by-id/usb-x \r\n\r\n   # COM2=nothing\r\nCom4=/dev/pts/7\r\n",
       {"/dev/serial/by-id/usb-x", "/dev/ttyS1", "/dev/ttyS2", "/dev/pts/7"},
       {}},
      {"the last line of a port wins", "COM3=/dev/a\nCOM3=/dev/b", {"/dev/ttyS0", "/dev/ttyS1", "/dev/b", "/dev/ttyS3"}, {}},
      {"an empty or relative device is an error for its port, never the default",
       "COM2=\nCOM3=ttyUSB0\nCOM4\n",
       {"/dev/ttyS0", "error: m.ini line 1: the device of COM2 must be an absolute path or tcp://HOST:PORT" + unusable(2),
        "error: m.ini line 2: the device of COM3 must be an absolute path or tcp://HOST:PORT" + unusable(3),
        "error: m.ini line 3: expected COM4=PATH" + unusable(4)},
       {"m.ini line 1: the device of COM2 must be an absolute path or tcp://HOST:PORT" + unusable(2),
        "m.ini line 2: the device of COM3 must be an absolute path or tcp://HOST:PORT" + unusable(3),
        "m.ini line 3: expected COM4=PATH" + unusable(4)}},
      {"a network port is not supported yet",
       "COM1=tcp://10.0.0.5:10001\n",
       {"error: m.ini line 1: COM1 leads to tcp://10.0.0.5:10001, and network ports are not supported" + unusable(1),
        "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"},
       {"m.ini line 1: COM1 leads to tcp://10.0.0.5:10001, and network ports are not supported" + unusable(1)}},
      {"a line that names no port keeps every port out",
       "COM1=/dev/a\nCOM 2=/dev/ttyUSB0\nCOM5=/dev/x\n",
       {"error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable},
       {"m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable, "m.ini line 3: 'COM5' is not COM1..COM4" + allUnusable}},
      {"a byte order mark elsewhere is no comment",
       "COM1=/dev/a\n\xEF\xBB\xBF# x\n",
       {"error: m.ini line 2: '\xEF\xBB\xBF# x' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: '\xEF\xBB\xBF# x' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: '\xEF\xBB\xBF# x' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: '\xEF\xBB\xBF# x' is not COM1..COM4" + allUnusable},
       {"m.ini line 2: '\xEF\xBB\xBF# x' is not COM1..COM4" + allUnusable}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ComPortsFile file = ParseComPorts(c.text, "m.ini");
    EXPECT_EQ(Targets(file), c.targets);
    EXPECT_EQ(file.problems, c.problems);
  }
}

// Every line for the port, in any case and with blanks, collapses into one "COMn=PATH" line where
// the first one stood. Here "com2 = /dev/b" becomes "COM2=/dev/pts/3" and "COM2=/dev/c" is
// dropped; comments and other ports stay as they were.
TEST(ComPorts, WithComPortLineReplacesOrAppendsAndKeepsTheRest) {
  EXPECT_EQ(WithComPortLine("", 2, "/dev/pts/3"), "COM2=/dev/pts/3\n");
  EXPECT_EQ(WithComPortLine("# mine\nCOM1=/dev/a\ncom2 = /dev/b\nCOM2=/dev/c\n", 2, "/dev/pts/3"),
            "# mine\nCOM1=/dev/a\nCOM2=/dev/pts/3\n");
  // A commented-out COM4 line does not count as a port line, so a new line is appended. The text
  // has no final newline, so one is added before it.
  EXPECT_EQ(WithComPortLine("# COM4=/dev/old\nCOM1=/dev/a", 4, "/dev/pts/9"),
            "# COM4=/dev/old\nCOM1=/dev/a\nCOM4=/dev/pts/9\n");
}

TEST(ComPorts, LoadFromTheFolder) {
  TempFolder folder;
  // With no comports.ini in the folder, COM1 keeps its default device.
  EXPECT_EQ(Targets(LoadComPorts(folder.Path()))[0], "/dev/ttyS0");
  // "COM2=x" is a relative device, so COM2 gets a problem while COM4 still loads.
  WriteBytes(folder / "comports.ini", Bytes("COM4=/dev/pts/1\nCOM2=x\n"));
  const ComPortsFile loaded = LoadComPorts(folder.Path());
  EXPECT_EQ(Targets(loaded)[3], "/dev/pts/1");
  // Problems name the file by its path, so that the operator can find it.
  EXPECT_EQ(loaded.problems, std::vector<std::string>{(folder / "comports.ini").string() +
                                                      " line 2: the device of COM2 must be an absolute path or "
                                                      "tcp://HOST:PORT; COM2 cannot be used until it is mended"});
  // A file that is there but cannot be read keeps every port out.
  std::filesystem::remove(folder / "comports.ini");
  // A folder in place of the file exists but cannot be read as text.
  std::filesystem::create_directory(folder / "comports.ini");
  for (const std::string& target : Targets(LoadComPorts(folder.Path()))) {
    // rfind with position 0 matches only at the start, so this checks that each target begins with
    // "error: " and the file's full path.
    EXPECT_EQ(target.rfind("error: " + (folder / "comports.ini").string(), 0), 0u) << target;
  }
}

}  // namespace
