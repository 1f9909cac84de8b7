// comports.ini: its grammar, and that a malformed line never leads a port to another device.
#include "protocol/com_ports.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Each port as its device path, or "error: " and the reason.
std::array<std::string, kComPortCount> Targets(const ComPortsFile& file) {
  // Ports are numbered from kFirstComPort, and each goes to index port - kFirstComPort.
  std::array<std::string, kComPortCount> targets;
  for (int port = kFirstComPort; port < kFirstComPort + kComPortCount; ++port) {
    const auto device = file.DeviceOf(port);
    // A failed lookup carries its reason, prefixed here so that devices and errors fit in one
    // array.
    targets[port - kFirstComPort] = device ? *device : "error: " + device.Reason();
  }
  return targets;
}

TEST(ComPorts, Grammar) {
  struct Case {
    const char* name;
    std::string text;
    std::array<std::string, kComPortCount> targets;
    std::vector<std::string> problems;
  };
  // A line that names no valid port ends with this suffix and blocks every port; any other bad
  // line blocks only its own port and ends with the per-port suffix.
  const std::string allUnusable = "; no port can be used until it is mended";
  const auto unusable = [](int port) { return "; COM" + std::to_string(port) + " cannot be used until it is mended"; };
  // With no lines each port keeps its default /dev/ttyS0 to /dev/ttyS3. A byte order mark is
  // skipped only at the very start. Names ignore case, blanks around name and value and a CR
  // before LF are dropped, and a line whose first non-blank is # is a comment. A later line for a
  // port replaces an earlier one. When lines name no valid port, every port shows the first such
  // line's message, while problems lists each of them. The scheme is shown in lower case.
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
      {"the last line of a port wins",
       "COM3=/dev/a\nCOM3=/dev/b",
       {"/dev/ttyS0", "/dev/ttyS1", "/dev/b", "/dev/ttyS3"},
       {}},
      {"an empty or relative device is an error for its port, never the default",
       "COM2=\nCOM3=ttyUSB0\nCOM4\n",
       {"/dev/ttyS0",
        "error: m.ini line 1: the device of COM2 must be an absolute path or tcp://HOST:PORT" + unusable(2),
        "error: m.ini line 2: the device of COM3 must be an absolute path or tcp://HOST:PORT" + unusable(3),
        "error: m.ini line 3: expected COM4=PATH" + unusable(4)},
       {"m.ini line 1: the device of COM2 must be an absolute path or tcp://HOST:PORT" + unusable(2),
        "m.ini line 2: the device of COM3 must be an absolute path or tcp://HOST:PORT" + unusable(3),
        "m.ini line 3: expected COM4=PATH" + unusable(4)}},
      {"network ports lead to serial device servers",
       "COM1=tcp://10.0.0.5:10001\nCOM3 = TCP://[fe80::1]:4001\n",
       {"tcp://10.0.0.5:10001", "/dev/ttyS1", "tcp://[fe80::1]:4001", "/dev/ttyS3"},
       {}},
      {"a line that names no port keeps every port out",
       "COM1=/dev/a\nCOM 2=/dev/ttyUSB0\nCOM5=/dev/x\n",
       {"error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable,
        "error: m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable},
       {"m.ini line 2: 'COM 2' is not COM1..COM4" + allUnusable,
        "m.ini line 3: 'COM5' is not COM1..COM4" + allUnusable}},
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
    // m.ini is only the name the messages give the text.
    const ComPortsFile file = ParseComPorts(c.text, "m.ini");
    EXPECT_EQ(Targets(file), c.targets);
    EXPECT_EQ(file.problems, c.problems);
  }
}

TEST(ComPorts, NetworkAddresses) {
  struct Case {
    const char* name;
    std::string value;
    std::optional<TcpAddress> server;
    std::string error;  // after "m.ini line 1: COM2: "
  };
  // Hosts may hold dots, hyphens and underscores, and IPv6 must be bracketed but is stored without
  // brackets. The port must be plain digits from 1 to 65535, so a leading + or a number too long
  // to fit is refused rather than wrapped. Text after the port, a user part and blanks in the host
  // are refused too.
  const Case cases[] = {
      {"host name", "tcp://sign-server.depot_1.example:10001", TcpAddress{"sign-server.depot_1.example", 10001}, ""},
      {"IPv4", "tcp://192.168.7.20:1", TcpAddress{"192.168.7.20", 1}, ""},
      {"bracketed IPv6", "tcp://[::1]:65535", TcpAddress{"::1", 65535}, ""},
      {"bracketed IPv4-mapped IPv6", "tcp://[::ffff:10.0.0.1]:23", TcpAddress{"::ffff:10.0.0.1", 23}, ""},
      {"no port", "tcp://10.0.0.5", std::nullopt, "tcp://10.0.0.5 has no port"},
      {"no port after the colon", "tcp://host:", std::nullopt, "the port of tcp://host: must be 1..65535"},
      {"port 0", "tcp://host:0", std::nullopt, "the port of tcp://host:0 must be 1..65535"},
      {"port above 65535", "tcp://host:65536", std::nullopt, "the port of tcp://host:65536 must be 1..65535"},
      {"a port too long for any number", "tcp://host:99999999999999999999", std::nullopt,
       "the port of tcp://host:99999999999999999999 must be 1..65535"},
      {"a signed port", "tcp://host:+23", std::nullopt, "the port of tcp://host:+23 must be 1..65535"},
      {"empty host", "tcp://:10001", std::nullopt, "tcp://:10001 has no host"},
      {"empty brackets", "tcp://[]:10001", std::nullopt, "tcp://[]:10001: '' is not an IPv6 address"},
      {"nothing at all", "tcp://", std::nullopt, "tcp:// has no host"},
      {"unbracketed IPv6", "tcp://fe80::1:10001", std::nullopt,
       "tcp://fe80::1:10001 needs its IPv6 address in brackets, as in [::1]:10001"},
      {"unclosed bracket", "tcp://[::1:10001", std::nullopt,
       "tcp://[::1:10001 lacks the ']' that ends its IPv6 address"},
      {"no IPv6 address in the brackets", "tcp://[sign]:10001", std::nullopt,
       "tcp://[sign]:10001: 'sign' is not an IPv6 address"},
      {"junk between bracket and port", "tcp://[::1]x:10001", std::nullopt,
       "tcp://[::1]x:10001 needs ':PORT' right after ']'"},
      {"trailing path", "tcp://host:10001/x", std::nullopt, "tcp://host:10001/x has '/x' after its port"},
      {"trailing blank and junk", "tcp://host:10001 # depot", std::nullopt,
       "tcp://host:10001 # depot has ' # depot' after its port"},
      {"a user part", "tcp://me@host:10001", std::nullopt, "tcp://me@host:10001: 'me@host' is not a host name"},
      {"blanks in the host", "tcp://my host:10001", std::nullopt, "tcp://my host:10001: 'my host' is not a host name"},
  };
  const std::string unusable = "; COM2 cannot be used until it is mended";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ComPortsFile file = ParseComPorts("COM2=" + c.value + "\n", "m.ini");
    // ports starts at COM1, so index 1 holds the COM2 line.
    const ComPortTarget& target = file.ports[1];
    EXPECT_EQ(target.server, c.server);
    if (c.server) {
      // A good address is shown in the form TcpUrlOf writes, and ParseTcpUrl reads that form back
      // to the same host and port.
      EXPECT_EQ(target.device, TcpUrlOf(*c.server));
      EXPECT_EQ(ParseTcpUrl(target.device).Value(), *c.server);  // what is shown reads back the same
      EXPECT_TRUE(file.problems.empty());
    } else {
      // A bad address leaves no device, never the default, and its full message, with file, line
      // and port, is the file's only problem.
      EXPECT_EQ(target.device, "");
      EXPECT_EQ(target.error, "m.ini line 1: COM2: " + c.error + unusable);
      EXPECT_EQ(file.problems, std::vector<std::string>{target.error});
    }
    // Only the port of the line is affected.
    EXPECT_EQ(*file.DeviceOf(1), "/dev/ttyS0");
  }
}

TEST(ComPorts, SampleFilesReplay) {
  struct Case {
    const char* file;
    std::array<std::string, kComPortCount> described;  // after the file's path where it names it
  };
  const std::string attributed = " line 7: 'COM 4' is not COM1..COM4; no port can be used until it is mended";
  const Case cases[] = {
      {"comports_network.ini",
       {"tcp://depot-7.example:10001", "tcp://[2001:db8::17]:4001",
        " line 4: COM3: the port of tcp://192.0.2.44:0 must be 1..65535; COM3 cannot be used until it is mended",
        " line 5: COM4: tcp://fe80::1:10001 needs its IPv6 address in brackets, as in [::1]:10001; COM4 cannot be "
        "used until it is mended"}},
      {"comports_malformed.ini", {attributed, attributed, attributed, attributed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Samples come from the test data folder, and problems name the file by the path it was loaded
    // from, so an expected text starting with a blank gets that path put before it.
    const std::filesystem::path path = std::filesystem::path(PANEL_TEST_DATA) / c.file;
    const ComPortsFile file = LoadComPortsFile(path);
    for (int port = kFirstComPort; port < kFirstComPort + kComPortCount; ++port) {
      const std::string& expected = c.described[port - kFirstComPort];
      EXPECT_EQ(DescribeComPort(file, port), expected.front() == ' ' ? path.string() + expected : expected);
    }
  }
}

// DescribeComPort gives the device or URL of a usable port, the error of a blocked one, the
// default of a port the file never mentions, and a range message for a number outside COM1 to
// COM4.
TEST(ComPorts, DescribeSaysWhereEachPortLeadsOrWhyItCannot) {
  const ComPortsFile file = ParseComPorts("COM1=/dev/ttyUSB0\nCOM2=tcp://host:10001\nCOM3=tcp://host\n", "m.ini");
  EXPECT_EQ(DescribeComPort(file, 1), "/dev/ttyUSB0");
  EXPECT_EQ(DescribeComPort(file, 2), "tcp://host:10001");
  EXPECT_EQ(DescribeComPort(file, 3),
            "m.ini line 3: COM3: tcp://host has no port; COM3 cannot be used until it is mended");
  EXPECT_EQ(DescribeComPort(file, 4), "/dev/ttyS3");
  EXPECT_EQ(DescribeComPort(file, 5), "COM5 is not one of COM1..COM4");
}

TEST(ComPorts, DestinationIsAlikeForPortsThatReachOnePlace) {
  TempFolder folder;
  WriteBytes(folder / "line", Bytes(""));
  // COM4 reaches the file only through this link, yet must give the same destination as COM1.
  std::filesystem::create_symlink(folder / "line", folder / "alias");
  const std::string text = "COM1=" + (folder / "line").string() +
                           "\nCOM2=tcp://Server:10001\nCOM3=tcp://server:10001\n" +
                           "COM4=" + (folder / "alias").string() + "\n";
  const ComPortsFile file = ParseComPorts(text);
  // COM2 and COM3 differ only in the case of the host name, and they still give the same
  // destination.
  EXPECT_EQ(ComPortDestination(file, 1), ComPortDestination(file, 4));
  EXPECT_EQ(ComPortDestination(file, 2), ComPortDestination(file, 3));
  EXPECT_NE(ComPortDestination(file, 1), ComPortDestination(file, 2));
  // Ports that cannot be used lead nowhere alike; a server's other port is another place.
  const ComPortsFile broken = ParseComPorts("COM1=x\nCOM2=y\nCOM3=tcp://server:10002\nCOM4=tcp://server:10001\n");
  EXPECT_NE(ComPortDestination(broken, 1), ComPortDestination(broken, 2));
  EXPECT_NE(ComPortDestination(broken, 3), ComPortDestination(broken, 4));
}

// The new line, written as COMn=value, takes the place of the first line for that port. Later
// lines for the same port are dropped whatever their case or blanks, and other lines and comments
// are kept. A text without a final newline gets one before an appended line.
TEST(ComPorts, WithComPortLineReplacesOrAppendsAndKeepsTheRest) {
  EXPECT_EQ(WithComPortLine("", 2, "/dev/pts/3"), "COM2=/dev/pts/3\n");
  EXPECT_EQ(WithComPortLine("# mine\nCOM1=/dev/a\ncom2 = /dev/b\nCOM2=/dev/c\n", 2, "/dev/pts/3"),
            "# mine\nCOM1=/dev/a\nCOM2=/dev/pts/3\n");
  EXPECT_EQ(WithComPortLine("# COM4=/dev/old\nCOM1=/dev/a", 4, "/dev/pts/9"),
            "# COM4=/dev/old\nCOM1=/dev/a\nCOM4=/dev/pts/9\n");
  EXPECT_EQ(WithComPortLine("COM1=/dev/a\nCOM4=/dev/pts/9\n", 4, "tcp://[::1]:4001"),
            "COM1=/dev/a\nCOM4=tcp://[::1]:4001\n");
}

TEST(ComPorts, LoadFromTheFolder) {
  TempFolder folder;
  // With no comports.ini in the folder, COM1 keeps its default.
  EXPECT_EQ(Targets(LoadComPorts(folder.Path()))[0], "/dev/ttyS0");
  WriteBytes(folder / "comports.ini", Bytes("COM4=/dev/pts/1\nCOM2=x\n"));
  const ComPortsFile loaded = LoadComPorts(folder.Path());
  EXPECT_EQ(Targets(loaded)[3], "/dev/pts/1");
  // Problems name the file by its path, so that the operator can find it.
  EXPECT_EQ(loaded.problems, std::vector<std::string>{(folder / "comports.ini").string() +
                                                      " line 2: the device of COM2 must be an absolute path or "
                                                      "tcp://HOST:PORT; COM2 cannot be used until it is mended"});
  // A file that is there but cannot be read keeps every port out.
  std::filesystem::remove(folder / "comports.ini");
  // A directory under the file's name exists but cannot be read as a file.
  std::filesystem::create_directory(folder / "comports.ini");
  for (const std::string& target : Targets(LoadComPorts(folder.Path()))) {
    // rfind at position 0 tests that each target starts with "error: " and the file's path.
    EXPECT_EQ(target.rfind("error: " + (folder / "comports.ini").string(), 0), 0u) << target;
  }
}

}  // namespace
