// Claiming and releasing a free port in comports.ini for the virtual sign.
#include "tools/virtualsign/port_claim.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <vector>

#include "model/file_io.h"
#include "protocol/com_ports.h"
#include "protocol/termios_port.h"

namespace {

constexpr std::size_t kMaxComPortsBytes = 1 << 20;

// The process id of a claim comment line, or none for any other line.
std::optional<pid_t> ClaimOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.starts_with(kClaimComment)) return std::nullopt;
  line.remove_prefix(kClaimComment.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), pid);
  if (error != std::errc() || end != line.data() + line.size() || pid <= 0) return std::nullopt;
  return pid;
}

// The text without the claims (comment and the line under it) for which drop says yes.
template <typename Drop>
std::string WithoutClaims(std::string_view text, Drop drop) {
  const auto lines = TextLines(text);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto pid = ClaimOf(lines[i]);
    if (pid && drop(*pid)) {
      ++i;  // the claimed port's line goes with its comment
      continue;
    }
    out.append(lines[i]);
    out += '\n';
  }
  return out;
}

// Whether a process runs as the virtual sign; a reused process id of another program does not count.
bool VirtualSignAlive(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno != EPERM) return false;
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  return !comm || !std::getline(comm, name) || name == "virtualsign";
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

Result<std::string> ReadComPorts(const std::filesystem::path& path) {
  if (!FileExists(path)) return std::string();
  const auto bytes = ReadWholeFile(path, kMaxComPortsBytes);
  if (!bytes) return Failure{bytes.Reason()};
  return std::string(bytes->begin(), bytes->end());
}

Status WriteComPorts(const std::filesystem::path& path, const std::string& text) {
  return WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

std::string WithoutEndedClaims(std::string_view text, bool (*alive)(pid_t)) {
  return WithoutClaims(text, [alive](pid_t pid) { return !alive(pid); });
}

Result<PortClaim> ClaimFreePort(const std::filesystem::path& folder, const std::string& devicePath,
                                const std::filesystem::path& defaultDevices) {
  const auto path = folder / kComPortsFileName;
  const bool fileExisted = FileExists(path);
  const auto text = ReadComPorts(path);
  if (!text) return Failure{text.Reason()};
  std::string kept = WithoutEndedClaims(*text, VirtualSignAlive);
  const ComPortsFile file = ParseComPorts(kept, path.string());

  ComPortMap defaults;
  for (int i = 0; i < kComPortCount; ++i) defaults[i] = (defaultDevices / ("ttyS" + std::to_string(i))).string();
  TermiosPort probe(defaults);
  std::string why;
  for (int port = kFirstComPort; port < kFirstComPort + kComPortCount; ++port) {
    const std::string com = "COM" + std::to_string(port);
    if (file.lined[port - kFirstComPort] || !file.ports[port - kFirstComPort].error.empty()) {
      why += "\n  " + com + " is named in " + path.string();
      continue;
    }
    if (probe.Open(port) == 0) {
      (void)probe.Close(port);
      why += "\n  " + com + " is " + defaults[port - kFirstComPort] + ", which is present";
      continue;
    }
    kept += std::string(kClaimComment) + std::to_string(::getpid()) + "\n";
    kept = WithComPortLine(kept, port, devicePath);
    if (Status written = WriteComPorts(path, kept); !written) return Failure{written.Reason()};
    return PortClaim(folder, port, !fileExisted);
  }
  if (kept != *text) (void)WriteComPorts(path, kept);
  return Failure{"every port is named in comports.ini or present:" + why};
}

PortClaim::~PortClaim() {
  if (port_ == 0) return;
  const auto path = folder_ / kComPortsFileName;
  const auto text = ReadComPorts(path);
  if (!text) return;
  const pid_t self = ::getpid();
  const std::string kept = WithoutClaims(*text, [self](pid_t pid) { return pid == self; });
  if (kept.empty() && madeTheFile_) {
    std::error_code ignored;  // a file that cannot go away stays empty, which maps nothing
    std::filesystem::remove(path, ignored);
  } else if (kept != *text) {
    (void)WriteComPorts(path, kept);
  }
}
