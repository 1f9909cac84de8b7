// Reading and updating comports.ini.
#include "protocol/com_ports.h"

#include <optional>

#include "model/file_io.h"

namespace {

constexpr std::size_t kMaxComPortsBytes = 1 << 20;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Splits text into lines without their line ends; a final line end gives no empty line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The port a "COMn" key names, if it names one of 1..4 (case does not matter).
std::optional<int> PortOfKey(std::string_view key) {
  if (key.size() != 4) return std::nullopt;
  const auto upper = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
  if (upper(key[0]) != 'C' || upper(key[1]) != 'O' || upper(key[2]) != 'M') return std::nullopt;
  const int port = key[3] - '0';
  if (!IsComPort(port)) return std::nullopt;
  return port;
}

bool IsSetting(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  return !trimmed.empty() && trimmed.front() != '#';
}

}  // namespace

ComPortMap DefaultComPorts() {
  ComPortMap ports;
  for (int i = 0; i < kComPortCount; ++i) ports[i] = "/dev/ttyS" + std::to_string(i);
  return ports;
}

ComPortsFile ParseComPorts(std::string_view text) {
  ComPortsFile file{DefaultComPorts(), {}};
  const auto lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsSetting(lines[i])) continue;
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    const std::string_view line = Trim(lines[i]);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      file.problems.push_back(where + "expected COMn=PATH");
      continue;
    }
    const auto port = PortOfKey(Trim(line.substr(0, equals)));
    const std::string_view path = Trim(line.substr(equals + 1));
    if (!port) {
      file.problems.push_back(where + "'" + std::string(Trim(line.substr(0, equals))) + "' is not COM1..COM4");
    } else if (path.empty() || path.front() != '/') {
      file.problems.push_back(where + "the device of COM" + std::to_string(*port) + " must be an absolute path");
    } else {
      file.ports[*port - 1] = std::string(path);
    }
  }
  return file;
}

Result<ComPortsFile> LoadComPorts(const std::filesystem::path& folder) {
  const auto path = folder / kComPortsFileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return ComPortsFile{DefaultComPorts(), {}};
  return LoadComPortsFile(path);
}

Result<ComPortsFile> LoadComPortsFile(const std::filesystem::path& path) {
  const auto bytes = ReadWholeFile(path, kMaxComPortsBytes);
  if (!bytes) return Failure{bytes.Reason()};
  return ParseComPorts(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string WithComPortLine(std::string_view text, int port, std::string_view devicePath) {
  const std::string replacement = "COM" + std::to_string(port) + "=" + std::string(devicePath);
  std::string out;
  bool replaced = false;
  for (std::string_view line : Lines(text)) {
    const auto equals = line.find('=');
    const bool ours = IsSetting(line) && equals != std::string_view::npos &&
                      PortOfKey(Trim(line.substr(0, equals))) == std::optional<int>(port);
    if (!ours) {
      out.append(line);
      out += '\n';
    } else if (!replaced) {
      out += replacement + '\n';
      replaced = true;
    }
  }
  if (!replaced) out += replacement + '\n';
  return out;
}
