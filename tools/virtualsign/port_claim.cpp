// Claiming and releasing a port in comports.ini for the virtual sign, one program at a time.
#include "tools/virtualsign/port_claim.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "model/file_io.h"
#include "model/file_lock.h"
#include "protocol/com_ports.h"
#include "protocol/termios_port.h"

namespace {

constexpr std::size_t kMaxComPortsBytes = 1 << 20;

// A line a claim wrote: the comment above its port's line, or a user's line it hides.
struct ClaimLine {
  pid_t pid = 0;
  std::optional<std::string_view> hidden;  // the hidden line as it was, line end included
};

std::optional<ClaimLine> ClaimOf(std::string_view line) {
  if (!line.starts_with(kClaimComment)) return std::nullopt;
  std::string_view rest = line.substr(kClaimComment.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (error != std::errc() || pid <= 0) return std::nullopt;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  if (rest.empty() || rest == "\r") return ClaimLine{pid, std::nullopt};
  if (!rest.starts_with(kHiddenLineMark)) return std::nullopt;
  return ClaimLine{pid, rest.substr(kHiddenLineMark.size())};
}

std::string ClaimPrefix(pid_t pid) { return std::string(kClaimComment) + std::to_string(pid); }

bool NamesPort(std::string_view line, int port) { return ParseComPorts(line).lined[port - kFirstComPort]; }
bool NamesAPort(std::string_view line) {
  const auto lined = ParseComPorts(line).lined;
  return std::find(lined.begin(), lined.end(), true) != lined.end();
}

// The text without the claims for which drop says yes: their comment and port lines go, the lines they
// hid come back where they were.
template <typename Drop>
std::string WithoutClaims(std::string_view text, Drop drop) {
  const auto lines = TextLines(text);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto claim = ClaimOf(lines[i]);
    if (claim && drop(claim->pid)) {
      if (claim->hidden) {
        out.append(*claim->hidden);
        out += '\n';
      } else if (i + 1 < lines.size() && NamesAPort(lines[i + 1])) {
        ++i;  // the claimed port's line goes with its comment
      }
      continue;
    }
    out.append(lines[i]);
    out += '\n';
  }
  return out;
}

// The text with the lines that name port hidden, and the claim of this process for it at the end.
std::string WithClaim(std::string_view text, int port, const std::string& devicePath) {
  const std::string prefix = ClaimPrefix(::getpid());
  std::string out;
  for (std::string_view line : TextLines(text)) {
    if (NamesPort(line, port)) out += prefix + std::string(kHiddenLineMark);
    out.append(line);
    out += '\n';
  }
  return out + prefix + "\nCOM" + std::to_string(port) + "=" + devicePath + "\n";
}

// The process whose claim names port, if any.
std::optional<pid_t> ClaimantOf(std::string_view text, int port) {
  const auto lines = TextLines(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto claim = ClaimOf(lines[i]);
    if (claim && !claim->hidden && NamesPort(lines[i + 1], port)) return claim->pid;
  }
  return std::nullopt;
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

// Reads comports.ini under its lock and writes back what change makes of it (nothing when it is the
// same), or removes the file when that is empty and removeIfEmpty says so.
Status UpdateComPorts(const std::filesystem::path& path, const std::function<std::string(const std::string&)>& change,
                      bool removeIfEmpty = false) {
  // A mistyped folder is refused rather than made, so that no sign is registered where no program looks.
  std::error_code error;
  if (!std::filesystem::is_directory(path.parent_path(), error))
    return Failure{path.parent_path().string() + ": no such folder"};
  const Result<FileLock> lock = FileLock::Beside(path);
  if (!lock) return Failure{lock.Reason()};
  std::string text;
  if (FileExists(path)) {
    const auto bytes = ReadWholeFile(path, kMaxComPortsBytes);
    if (!bytes) return Failure{bytes.Reason()};
    text.assign(bytes->begin(), bytes->end());
  }
  const std::string changed = change(text);
  if (changed.empty() && removeIfEmpty) {
    std::error_code ignored;  // a file that cannot go away stays empty, which maps nothing
    std::filesystem::remove(path, ignored);
    return {};
  }
  if (changed == text) return {};
  return WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(changed.data()), changed.size()});
}

}  // namespace

std::string WithoutEndedClaims(std::string_view text, bool (*alive)(pid_t)) {
  return WithoutClaims(text, [alive](pid_t pid) { return !alive(pid); });
}

Result<PortClaim> ClaimPort(const std::filesystem::path& folder, int port, const std::string& devicePath) {
  const auto path = folder / kComPortsFileName;
  bool made = false;
  Status claimed;
  const Status updated = UpdateComPorts(path, [&](const std::string& text) {
    made = !FileExists(path);
    std::string kept = WithoutEndedClaims(text, VirtualSignAlive);
    if (const auto claimant = ClaimantOf(kept, port)) {
      claimed = Failure{"COM" + std::to_string(port) + " is claimed in " + path.string() +
                        " by the virtual sign with process id " + std::to_string(*claimant)};
      return kept;
    }
    return WithClaim(kept, port, devicePath);
  });
  if (!updated) return Failure{updated.Reason()};
  if (!claimed) return Failure{claimed.Reason()};
  return PortClaim(folder, port, made);
}

Result<PortClaim> ClaimFreePort(const std::filesystem::path& folder, const std::string& devicePath,
                                const std::filesystem::path& defaultDevices) {
  const auto path = folder / kComPortsFileName;
  ComPortMap defaults;
  for (int i = 0; i < kComPortCount; ++i) defaults[i] = (defaultDevices / ("ttyS" + std::to_string(i))).string();
  bool made = false;
  int claimed = 0;
  std::string why;
  const Status updated = UpdateComPorts(path, [&](const std::string& text) {
    made = !FileExists(path);
    std::string kept = WithoutEndedClaims(text, VirtualSignAlive);
    const ComPortsFile file = ParseComPorts(kept, path.string());
    TermiosPort probe(defaults);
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
      claimed = port;
      return WithClaim(kept, port, devicePath);
    }
    return kept;
  });
  if (!updated) return Failure{updated.Reason()};
  if (claimed == 0) return Failure{"every port is named in comports.ini or present:" + why};
  return PortClaim(folder, claimed, made);
}

PortClaim::~PortClaim() {
  if (port_ == 0) return;
  const pid_t self = ::getpid();
  (void)UpdateComPorts(
      folder_ / kComPortsFileName,
      [self](const std::string& text) { return WithoutClaims(text, [self](pid_t pid) { return pid == self; }); },
      madeTheFile_);
}
