// Showing a Panel Scheduler transmission on the console, its texts taken from the store's code page.
#pragma once

#include <ostream>
#include <string>

#include "scheduler/transmit/transmit_observer.h"
#include "tools/signctl/console_observer.h"

class TransmitConsole final : public TransmitObserver {
 public:
  // storeLanguage 0..2 gives the code page of names and addresses in the lines.
  TransmitConsole(std::string command, std::ostream& out, std::ostream& err, bool progressBar, int storeLanguage);

  void MonitorLine(std::string_view line) override;
  void Progress(std::size_t position, std::size_t maximum) override { console_.Progress(position, maximum); }
  void ShowMessage(std::string_view text) override;
  void Pump() override {}
  void FileName(std::string_view) override {}
  void SiteReached(int) override {}
  void Pause(int milliseconds) override;

 private:
  ConsoleObserver console_;
  int storeLanguage_;
};
