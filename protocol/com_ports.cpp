// Reading and updating comports.ini.
#include "protocol/com_ports.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "model/file_io.h"

namespace {

// Caps how much of the file ReadWholeFile may take, at 1 MiB.
constexpr std::size_t kMaxComPortsBytes = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  // Carriage returns are trimmed too, so CRLF files parse like LF files.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The port a "COMn" key names, if it names one of 1..4 (case does not matter).
std::optional<int> PortOfKey(std::string_view key) {
  if (key.size() != 4) return std::nullopt;
  const auto upper = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
  if (upper(key[0]) != 'C' || upper(key[1]) != 'O' || upper(key[2]) != 'M') return std::nullopt;
  // A non-digit fourth character gives a number IsComPort refuses; e.g. "com3" gives 3, "COM0" and
  // "COMX" give none.
  const int port = key[3] - '0';
  if (!IsComPort(port)) return std::nullopt;
  return port;
}

bool IsSetting(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // Blank lines and lines starting with '#' after trimming are neither settings nor problems.
  return !trimmed.empty() && trimmed.front() != '#';
}

}  // namespace

ComPortTarget ParseComPortValue(std::string_view value, int port, const std::string& where) {
  const std::string com = "COM" + std::to_string(port);
  // A value with the TCP scheme is parsed as a server; the device field then holds the URL as
  // TcpUrlOf writes it.
  if (HasTcpScheme(value)) {
    const auto server = ParseTcpUrl(value);
    if (!server) return {{}, std::nullopt, where + com + ": " + server.Reason()};
    return {TcpUrlOf(*server), *server, {}};
  }
  // Anything else must be an absolute path; e.g. "ttyUSB0" is refused, "/dev/ttyUSB0" kept as
  // written.
  if (value.empty() || value.front() != '/') {
    return {{}, std::nullopt, where + "the device of " + com + " must be an absolute path or tcp://HOST:PORT"};
  }
  return {std::string(value), std::nullopt, {}};
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Splits on '\n' only; a trailing newline adds no empty last line, but blank lines between are
  // kept so indices match file lines. Empty text gives no lines.
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

ComPortMap DefaultComPorts() {
  ComPortMap ports;
  // Index i is COM(i+1), so COM1 leads to /dev/ttyS0.
  for (int i = 0; i < kComPortCount; ++i) ports[i] = "/dev/ttyS" + std::to_string(i);
  return ports;
}

Result<std::string> ComPortsFile::DeviceOf(int port) const {
  if (!IsComPort(port)) return Failure{"COM" + std::to_string(port) + " is not one of COM1..COM4"};
  const ComPortTarget& target = ports[port - kFirstComPort];
  if (!target.error.empty()) return Failure{target.error};
  return target.device;
}

std::string DescribeComPort(const ComPortsFile& file, int port) {
  const auto device = file.DeviceOf(port);
  return device ? *device : device.Reason();
}

std::string ComPortDestination(const ComPortsFile& file, int port) {
  // A bad port number or a port with an error is shown by name alone.
  if (!IsComPort(port) || !file.ports[port - kFirstComPort].error.empty()) return "COM" + std::to_string(port);
  const ComPortTarget& target = file.ports[port - kFirstComPort];
  if (target.server) {
    std::string host = target.server->host;  // host names do not heed case
    // Host names are lowercased and device paths resolved through weakly_canonical, so two
    // spellings of one destination give the same text; a path that cannot be resolved is kept as
    // written.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return TcpUrlOf({host, target.server->port});
  }
  std::error_code error;
  const std::filesystem::path device = std::filesystem::weakly_canonical(target.device, error);
  return error ? target.device : device.string();
}

ComPortsFile ParseComPorts(std::string_view text, std::string_view shownName) {
  ComPortsFile file;
  const ComPortMap defaults = DefaultComPorts();
  for (int i = 0; i < kComPortCount; ++i) file.ports[i].device = defaults[i];
  // A UTF-8 byte order mark at the start is skipped.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

  std::string unattributed;  // the first line that names no port
  const auto lines = TextLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsSetting(lines[i])) continue;
    // Line numbers are 1-based and count comment and blank lines too.
    const std::string where = std::string(shownName) + " line " + std::to_string(i + 1) + ": ";
    const std::string_view line = Trim(lines[i]);
    const auto equals = line.find('=');
    const std::string_view key = Trim(line.substr(0, equals));
    const auto port = PortOfKey(key);
    if (!port) {
      file.problems.push_back(where + "'" + std::string(key) +
                              "' is not COM1..COM4; no port can be used until it is mended");
      if (unattributed.empty()) unattributed = file.problems.back();
      continue;
    }
    // lined records that the file names this port even when its value is bad; a later line for the
    // same port replaces an earlier one.
    file.lined[*port - 1] = true;
    ComPortTarget& target = file.ports[*port - 1];
    if (equals == std::string_view::npos) {
      target = {{}, std::nullopt, where + "expected COM" + std::to_string(*port) + "=PATH"};
    } else {
      target = ParseComPortValue(Trim(line.substr(equals + 1)), *port, where);
    }
    if (!target.error.empty()) {
      target.error += "; COM" + std::to_string(*port) + " cannot be used until it is mended";
      file.problems.push_back(target.error);
    }
  }
  // A single line naming no port makes every port fail with the first such problem, so no port is
  // used while the file holds a line it cannot place.
  if (!unattributed.empty()) {
    for (ComPortTarget& target : file.ports) target = {{}, std::nullopt, unattributed};
  }
  return file;
}

ComPortsFile LoadComPortsFile(const std::filesystem::path& path) {
  std::error_code error;
  // A missing file gives the defaults; symlink_status counts a dangling link as present, so that
  // case goes on to the read and fails there.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return ParseComPorts("");
  const auto bytes = ReadWholeFile(path, kMaxComPortsBytes);
  if (!bytes) {
    ComPortsFile unreadable;
    // An unreadable file makes every port fail with the read's reason.
    for (ComPortTarget& target : unreadable.ports) target = {{}, std::nullopt, bytes.Reason()};
    unreadable.problems.push_back(bytes.Reason());
    return unreadable;
  }
  return ParseComPorts(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path.string());
}

ComPortsFile LoadComPorts(const std::filesystem::path& folder) { return LoadComPortsFile(folder / kComPortsFileName); }

std::string WithComPortLine(std::string_view text, int port, std::string_view value) {
  const std::string replacement = "COM" + std::to_string(port) + "=" + std::string(value);
  std::string out;
  bool replaced = false;
  for (std::string_view line : TextLines(text)) {
    const auto equals = line.find('=');
    // A line belongs to the port only when it is a setting with '=' whose key names this port; a
    // "COM2" line without '=' is kept as it is.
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
  // With no line for the port, one is appended. Every line written ends in '\n', even when the
  // input's last did not.
  if (!replaced) out += replacement + '\n';
  return out;
}
