// comports.ini: which device each of the ports COM1..COM4 stands for.
//
// The file's grammar, one line each:
//   - a UTF-8 byte order mark at the very start is skipped;
//   - blank lines, and lines whose first non-blank character is '#', are comments;
//   - "COMn=VALUE" with n from 1 to 4 (any case, blanks around both parts ignored),
//     VALUE an absolute device path or tcp://HOST:PORT (a serial device server: HOST a
//     host name, an IPv4 address or an IPv6 address in brackets, PORT 1..65535);
//     the last line of a port wins.
// A port without a line is /dev/ttyS<n-1>. A malformed line is an error, never a
// default: the port it names cannot be used, and a line that names no port makes
// every port unusable (it may have been meant for any of them), until it is mended.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"
#include "protocol/serial_port.h"
#include "protocol/tcp_address.h"

inline constexpr const char* kComPortsFileName = "comports.ini";

// Device path of each port, index = port - 1.
using ComPortMap = std::array<std::string, kComPortCount>;

// The lines of text without their line ends; a final line end gives no empty line.
std::vector<std::string_view> TextLines(std::string_view text);

// /dev/ttyS0 .. /dev/ttyS3.
ComPortMap DefaultComPorts();

// Where one port leads, or why it cannot be used.
struct ComPortTarget {
  std::string device;                // when usable: the device path, or tcp://HOST:PORT of a server
  std::optional<TcpAddress> server;  // set for a serial device server
  std::string error;                 // names the file and line; empty when usable
  friend bool operator==(const ComPortTarget&, const ComPortTarget&) = default;
};

// What one VALUE of "COMn=VALUE" says; where (e.g. "comports.ini line 3: ") starts its error.
ComPortTarget ParseComPortValue(std::string_view value, int port, const std::string& where = {});

struct ComPortsFile {
  std::array<ComPortTarget, kComPortCount> ports;
  std::vector<std::string> problems;        // one per malformed line, naming the file and line
  std::array<bool, kComPortCount> lined{};  // whether a line of the file names the port, well formed or not

  // The device path or tcp://HOST:PORT of port, or why it cannot be used.
  Result<std::string> DeviceOf(int port) const;
};

// Where port leads, for the port lists: "/dev/ttyUSB0", "tcp://host:10001", or
// why it cannot be used.
std::string DescribeComPort(const ComPortsFile& file, int port);

// One text for the place port leads to, alike for ports that reach the same device (through any
// link to it) or the same server; a port that cannot be used gets a text of its own.
std::string ComPortDestination(const ComPortsFile& file, int port);

// shownName names the file in problems, e.g. "comports.ini" or the path given.
ComPortsFile ParseComPorts(std::string_view text, std::string_view shownName = kComPortsFileName);

// Reads the file: the defaults when it does not exist; every port unusable,
// with the reason, when it exists but cannot be read.
ComPortsFile LoadComPortsFile(const std::filesystem::path& file);
// folder/comports.ini.
ComPortsFile LoadComPorts(const std::filesystem::path& folder);

// The text with the line of port replaced by "COMn=VALUE" (appended when there
// was none); every other line stays as it was.
std::string WithComPortLine(std::string_view text, int port, std::string_view value);
