// Records a transmission in history.db as it runs, between the run and the observer that shows it: the run
// when it starts and ends, and each site once its tables are done. A history that cannot be written never
// stops the transmission: the user is told once, and the rest of the run goes unrecorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "history/history_database.h"
#include "scheduler/transmit/site_transmission.h"
#include "scheduler/transmit/transmit_observer.h"

// Seconds since 1970, the history's clock.
using HistoryClock = std::function<std::int64_t()>;
std::int64_t SystemSeconds();

// How a request is started, for its run record: which program, the parallel choice, the site or group.
RunStart RunStartOf(const SiteStore& store, const TransmitRequest& request, std::string_view program, bool parallel,
                    std::int64_t started);

class TransmissionRecorder final : public TransmitObserver {
 public:
  // Opens folder's history and starts the run's record; a damaged history set aside, or one that cannot be
  // used, is told through shown's ShowMessage before anything is sent.
  TransmissionRecorder(TransmitObserver& shown, const std::filesystem::path& folder, RunStart start,
                       HistoryClock clock = SystemSeconds);

  // Whether every site so far was recorded.
  bool Recording() const { return run_.has_value(); }

  void MonitorLine(std::string_view line) override { shown_.MonitorLine(line); }
  void Progress(std::size_t position, std::size_t maximum) override { shown_.Progress(position, maximum); }
  void ShowMessage(std::string_view text) override { shown_.ShowMessage(text); }
  void Pump() override { shown_.Pump(); }
  void Waiting(int silentMs, int limitMs) override { shown_.Waiting(silentMs, limitMs); }
  bool StopRequested() override { return shown_.StopRequested(); }
  void FileName(std::string_view name) override { shown_.FileName(name); }
  void SiteReached(int position) override { shown_.SiteReached(position); }
  void Pause(int milliseconds) override { shown_.Pause(milliseconds); }
  void PortProgress(int port, std::size_t position, std::size_t maximum) override {
    shown_.PortProgress(port, position, maximum);
  }
  void SiteEnded(const SiteReport& report) override;
  void TransmissionEnded(const TransmitOutcome& outcome, std::string_view summary) override;

 private:
  // Stops recording after a failed write; a damaged file is set aside for the next run.
  void Failed(const SqlError& error);

  TransmitObserver& shown_;
  std::filesystem::path folder_;
  HistoryClock clock_;
  std::optional<HistoryDatabase> history_;
  std::optional<std::int64_t> run_;
  int position_ = 0;
};
