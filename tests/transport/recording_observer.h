// A run observer for tests: keeps every monitor line, message and progress step.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "protocol/run_observer.h"

class RecordingObserver final : public RunObserver {
 public:
  void MonitorLine(std::string_view line) override { lines.emplace_back(line); }
  void Progress(std::size_t position, std::size_t maximum) override { progress.emplace_back(position, maximum); }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void Pump() override { ++pumps; }

  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
  int pumps = 0;
};
