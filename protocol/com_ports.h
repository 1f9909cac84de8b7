// comports.ini: which device each of the ports COM1..COM4 stands for.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"
#include "protocol/serial_port.h"

inline constexpr const char* kComPortsFileName = "comports.ini";

// Device path of each port, index = port - 1.
using ComPortMap = std::array<std::string, kComPortCount>;

// /dev/ttyS0 .. /dev/ttyS3.
ComPortMap DefaultComPorts();

struct ComPortsFile {
  ComPortMap ports;
  std::vector<std::string> problems;  // one reason per skipped line, naming its number
};

// "COMn=PATH" lines (blanks around both parts are ignored), '#' comments and
// blank lines. A malformed line is skipped and its reason kept; a port without
// a line keeps its default device.
ComPortsFile ParseComPorts(std::string_view text);

// Reads folder/comports.ini; the defaults when it does not exist. Fails only
// when the file exists but cannot be read.
Result<ComPortsFile> LoadComPorts(const std::filesystem::path& folder);
// Reads a port map file of that format named by the user; fails when it cannot be read.
Result<ComPortsFile> LoadComPortsFile(const std::filesystem::path& file);

// The text with the line of port replaced by "COMn=PATH" (appended when there
// was none); every other line stays as it was.
std::string WithComPortLine(std::string_view text, int port, std::string_view devicePath);
