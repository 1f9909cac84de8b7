// A run observer for tests: keeps every monitor line, message, progress step and wait.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "protocol/run_observer.h"

// Each callback appends its arguments to the matching public vector in call order, and Pump only
// counts its calls, so a test can compare exactly what a run reported, with waits holding
// {silentMs, limitMs} pairs and progress holding {position, maximum} pairs.
class RecordingObserver final : public RunObserver {
 public:
  void MonitorLine(std::string_view line) override { lines.emplace_back(line); }
  void Progress(std::size_t position, std::size_t maximum) override { progress.emplace_back(position, maximum); }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void Pump() override { ++pumps; }
  void Waiting(int silentMs, int limitMs) override { waits.emplace_back(silentMs, limitMs); }

  std::vector<std::string> lines;
  std::vector<std::string> messages;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
  std::vector<std::pair<int, int>> waits;
  int pumps = 0;
};
