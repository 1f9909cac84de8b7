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
  err_ << "signctl " << command_ << ": " << text << "\n";
}

bool IsTerminalStandardError(const std::ostream& err) { return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1; }

std::optional<ComPortMap> ProgramComPorts(std::string_view command, const ParsedArgs& args, std::ostream& err) {
  const auto given = args.Option("--comports");
  const auto file = given ? LoadComPortsFile(std::filesystem::path(*given)) : LoadComPorts(ProgramFolder());
  if (!file && given) {
    err << "signctl " << command << ": " << file.Reason() << "\n";
    return std::nullopt;
  }
  if (!file) {
    err << "signctl " << command << ": " << file.Reason() << "; using /dev/ttyS0../dev/ttyS3\n";
    return DefaultComPorts();
  }
  for (const std::string& problem : file->problems) {
    err << "signctl " << command << ": " << (given ? std::string(*given) : kComPortsFileName) << " " << problem
        << " (skipped)\n";
  }
  return file->ports;
}
