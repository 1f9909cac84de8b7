// Showing a Panel Scheduler transmission on the console.
#pragma once

#include <ostream>
#include <string>

#include "scheduler/transmit/transmit_observer.h"
#include "tools/signctl/console_observer.h"

// An adapter from TransmitObserver to ConsoleObserver: monitor lines, progress and messages are
// passed on to it.
class TransmitConsole final : public TransmitObserver {
 public:
  TransmitConsole(std::string command, std::ostream& out, std::ostream& err, bool progressBar)
      : console_(std::move(command), out, err, progressBar) {}

  void MonitorLine(std::string_view line) override { console_.MonitorLine(line); }
  void Progress(std::size_t position, std::size_t maximum) override { console_.Progress(position, maximum); }
  void ShowMessage(std::string_view text) override { console_.ShowMessage(text); }
  // Pump, FileName and SiteReached show nothing on the console.
  void Pump() override {}
  void FileName(std::string_view) override {}
  void SiteReached(int) override {}
  // Blocks the calling thread for the given number of milliseconds.
  void Pause(int milliseconds) override;

 private:
  ConsoleObserver console_;
};
