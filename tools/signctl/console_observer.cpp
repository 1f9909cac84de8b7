// Console output of runs and probes for signctl.
#include "tools/signctl/console_observer.h"

#include <unistd.h>

#include <iostream>

#include "model/program_folder.h"

namespace {

constexpr int kBarWidth = 40;

}  // namespace

ConsoleObserver::ConsoleObserver(std::string command, std::ostream& out, std::ostream& err, bool progressBar)
    : command_(std::move(command)), out_(out), err_(err), progressBar_(progressBar) {}

ConsoleObserver::~ConsoleObserver() { EndBar(); }

void ConsoleObserver::EndBar() {
  if (shownPercent_ >= 0) err_ << "\n" << std::flush;
  shownPercent_ = -1;
}

void ConsoleObserver::MonitorLine(std::string_view line) {
  EndBar();
  out_ << line << "\n" << std::flush;
}

void ConsoleObserver::Progress(std::size_t position, std::size_t maximum) {
  if (!progressBar_ || maximum == 0) return;
  const int percent = static_cast<int>(std::min<std::size_t>(100, (position + 1) * 100 / maximum));
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  const int filled = percent * kBarWidth / 100;
  err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') << "] " << percent << "%" << std::flush;
}

void ConsoleObserver::ShowMessage(std::string_view text) {
  EndBar();
  // A message box's lines become lines of standard error, each saying whose it is.
  while (!text.empty()) {
    const auto end = text.find('\n');
    err_ << "signctl " << command_ << ": " << text.substr(0, end) << "\n";
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool IsTerminalStandardError(const std::ostream& err) { return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1; }

Result<std::filesystem::path> ComPortsFileOf(const ParsedArgs& args) {
  const auto given = args.Option("--comports");
  if (!given) return RunningProgramFolders().home / kComPortsFileName;
  // A map named on the command line must be there: without it every port would be its default device.
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(std::string(*given), error))) {
    return Failure{std::string(*given) + ": no such port map file"};
  }
  return std::filesystem::path(*given);
}
