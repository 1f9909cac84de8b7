// Showing a run on the console: monitor lines on standard output, messages and
// an optional progress bar on standard error.
#pragma once

#include <optional>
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

// The port map of comports.ini in the program folder, or of the file given with
// --comports. Problems are reported on err: the defaults stand in for lines or a
// program-folder file that cannot be read; a given file that cannot be read gives none.
std::optional<ComPortMap> ProgramComPorts(std::string_view command, const ParsedArgs& args, std::ostream& err);
