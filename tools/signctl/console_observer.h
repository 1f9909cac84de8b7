// Showing a run on the console: monitor lines on standard output, messages and
// an optional progress bar on standard error.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "protocol/com_ports.h"
#include "protocol/run_observer.h"
#include "tools/signctl/command_line.h"

class ConsoleObserver final : public RunObserver {
 public:
  // command names the sub-command in messages; progressBar draws a bar on err.
  ConsoleObserver(std::string command, std::ostream& out, std::ostream& err, bool progressBar);
  ~ConsoleObserver() override;

  void MonitorLine(std::string_view line) override;
  void Progress(std::size_t position, std::size_t maximum) override;
  void ShowMessage(std::string_view text) override;
  void Pump() override {}

 private:
  void EndBar();

  std::string command_;
  std::ostream& out_;
  std::ostream& err_;
  bool progressBar_;
  int shownPercent_ = -1;
};

// Whether err is the standard error of a terminal, where a progress bar helps.
bool IsTerminalStandardError(const std::ostream& err);

// The port map file: the one given with --comports (which must exist), else
// comports.ini beside signctl.
Result<std::filesystem::path> ComPortsFileOf(const ParsedArgs& args);
